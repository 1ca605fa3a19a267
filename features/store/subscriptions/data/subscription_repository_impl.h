/*
 * Implements the subscription repository on top of the remote data source, so that callers deal in
 * entities and never in wire models.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/store/api/domain/subscription_repository.h"
#include "features/store/subscriptions/data/subscription_remote_data_source.h"

namespace zendor::store {

class SubscriptionRepositoryImpl final : public SubscriptionRepository {
public:
    SubscriptionRepositoryImpl(NetworkInfo& networkInfo, SubscriptionRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<SubscriptionsListEntity>>>
    getSubscriptions(int page, std::optional<QString> query) override;
    QCoro::Task<DataSuccess<SubscriptionsPlanListEntity>> getSubscriptionPlans(qint64 subscribePackId) override;
    QCoro::Task<DataSuccess<BaseResponse<MySubscriptionsListEntity>>>
    getMySubscriptions(int page, std::optional<QString> query) override;

private:
    // Neither object is owned. Both must outlive the repository, since every request uses them.
    NetworkInfo& networkInfo_;
    SubscriptionRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::store
