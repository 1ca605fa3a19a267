#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/api/domain/subscription_params.h"
#include "features/store/api/domain/subscription_repository.h"

namespace zendor::store {

// The user's subscriptions, page by page; also the home dashboard's strip (page 1, no query).
struct GetMySubscriptionsUseCase final
    : ForwardingUseCase<&SubscriptionRepository::getMySubscriptions, &MySubscriptionsParams::page,
                        &MySubscriptionsParams::query> {
    using ForwardingUseCase::ForwardingUseCase;

    QCoro::Task<DataSuccess<BaseResponse<MySubscriptionsListEntity>>>
    getMySubscriptions(const MySubscriptionsParams& params)
    {
        return call(params);
    }
};

} // namespace zendor::store
