#pragma once

#include "core/base/service_locator.h"
#include "features/store/subscriptions/data/subscription_remote_data_source.h"

namespace zendor::store {

class SubscriptionRemoteDataSourceImpl final : public SubscriptionRemoteDataSource {
public:
    static constexpr const char* packsPath = "subscribe-packs/list";
    // Followed by the pack's id.
    static constexpr const char* plansPath = "subscribe-packs/list/";
    static constexpr const char* mySubscriptionsPath = "user-purchases/subscribe-pack/list/";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit SubscriptionRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<SubscriptionsListModel>> getSubscriptions(int page,
                                                                       std::optional<QString> search) override;
    QCoro::Task<SubscriptionsPlanListModel> getSubscriptionPlans(qint64 subscribePackId) override;
    QCoro::Task<BaseResponse<MySubscriptionsListModel>> getMySubscriptions(int page,
                                                                           std::optional<QString> search) override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::store
