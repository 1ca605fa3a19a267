/*
 * Declares the three subscription requests the repository depends on. The two list requests are
 * paged, take an optional search text and answer in an envelope.
 */
#pragma once

#include "core/network/base_response.h"
#include "features/store/subscriptions/data/my_subscription_models.h"
#include "features/store/subscriptions/data/subscription_models.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::store {

class SubscriptionRemoteDataSource {
public:
    virtual ~SubscriptionRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<SubscriptionsListModel>> getSubscriptions(int page,
                                                                               std::optional<QString> search) = 0;
    // Not paged and without an envelope: the pack's id selects the plans, and the decoded list
    // comes back directly.
    virtual QCoro::Task<SubscriptionsPlanListModel> getSubscriptionPlans(qint64 subscribePackId) = 0;
    virtual QCoro::Task<BaseResponse<MySubscriptionsListModel>> getMySubscriptions(int page,
                                                                                   std::optional<QString> search) = 0;
};

} // namespace zendor::store
