/*
 * Abstract access to subscription data as three coroutine calls, each wrapping its result in
 * DataSuccess, so a caller meets failure only as an exception when it awaits.
 */
#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/store/api/domain/my_subscription_entities.h"
#include "features/store/api/domain/subscription_entities.h"

#include <QCoro/QCoroTask>

namespace zendor::store {

// Throws DataFailed, with NoInternetException when offline.
class SubscriptionRepository {
public:
    virtual ~SubscriptionRepository() = default;
    virtual QCoro::Task<DataSuccess<BaseResponse<SubscriptionsListEntity>>>
    getSubscriptions(int page, std::optional<QString> query) = 0;
    // Takes no page and has no BaseResponse around the result, unlike the two paged calls.
    virtual QCoro::Task<DataSuccess<SubscriptionsPlanListEntity>> getSubscriptionPlans(qint64 subscribePackId) = 0;
    virtual QCoro::Task<DataSuccess<BaseResponse<MySubscriptionsListEntity>>>
    getMySubscriptions(int page, std::optional<QString> query) = 0;
};

} // namespace zendor::store
