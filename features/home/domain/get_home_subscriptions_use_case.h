#pragma once

#include "core/base/service_locator.h"
#include "features/store/api/domain/get_my_subscriptions_use_case.h"

namespace zendor::home {

// The dashboard's strip: the first page of the user's subscriptions, without a search. The
// subscriptions' use case is looked up at each call.
class GetHomeSubscriptionsUseCase {
public:
    explicit GetHomeSubscriptionsUseCase(ServiceLocator& locator) : locator_(locator) {}

    QCoro::Task<DataSuccess<BaseResponse<store::MySubscriptionsListEntity>>> call()
    {
        return locator_.get<store::GetMySubscriptionsUseCase>()->getMySubscriptions(
            store::MySubscriptionsParams{1, std::nullopt});
    }

private:
    ServiceLocator& locator_;
};

} // namespace zendor::home
