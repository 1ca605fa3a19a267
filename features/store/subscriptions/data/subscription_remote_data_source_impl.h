/*
 * Binds the subscription requests to an ApiClient and keeps their paths in one place.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/store/subscriptions/data/subscription_remote_data_source.h"

namespace zendor::store {

class SubscriptionRemoteDataSourceImpl final : public SubscriptionRemoteDataSource {
public:
    // Without a trailing slash, unlike plansPath, which needs one because the id is joined on with
    // no separator.
    static constexpr const char* packsPath = "subscribe-packs/list";
    // Followed by the pack's id.
    static constexpr const char* plansPath = "subscribe-packs/list/";
    // Used as it stands; page and search text go into the query.
    static constexpr const char* mySubscriptionsPath = "user-purchases/subscribe-pack/list/";
    explicit SubscriptionRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<SubscriptionsListModel>> getSubscriptions(int page,
                                                                       std::optional<QString> search) override;
    QCoro::Task<SubscriptionsPlanListModel> getSubscriptionPlans(qint64 subscribePackId) override;
    QCoro::Task<BaseResponse<MySubscriptionsListModel>> getMySubscriptions(int page,
                                                                           std::optional<QString> search) override;

private:
    // Shared, so the client lives at least as long as this object.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::store
