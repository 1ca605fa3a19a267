/*
 * Runs each subscription request through remoteCall and converts the decoded model to entities.
 * The two paged requests keep their envelope and share envelopeOfEntities, while the plan list has
 * none and is converted directly.
 */
#include "features/store/subscriptions/data/subscription_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::store {
namespace {

// Replaces the content of the envelope by its entity form. It works for any model with a const
// toEntity.
template <class Model>
auto envelopeOfEntities(const BaseResponse<Model>& answer)
{
    return DataSuccess(answer.map([](const Model& model) { return model.toEntity(); }));
}

} // namespace

SubscriptionRepositoryImpl::SubscriptionRepositoryImpl(NetworkInfo& networkInfo,
                                                       SubscriptionRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<SubscriptionsListEntity>>>
SubscriptionRepositoryImpl::getSubscriptions(int page, std::optional<QString> query)
{
    // page and query are copied into the lambda, so it does not depend on this function's
    // parameters. It also holds this, so the repository must outlive the task.
    return remoteCall(
        networkInfo_, [this, page, query] { return remoteDataSource_.getSubscriptions(page, query); },
        &envelopeOfEntities<SubscriptionsListModel>);
}

QCoro::Task<DataSuccess<SubscriptionsPlanListEntity>>
SubscriptionRepositoryImpl::getSubscriptionPlans(qint64 subscribePackId)
{
    // No envelope to map here, so the model's entity goes straight into DataSuccess.
    return remoteCall(
        networkInfo_, [this, subscribePackId] { return remoteDataSource_.getSubscriptionPlans(subscribePackId); },
        [](const SubscriptionsPlanListModel& model) { return DataSuccess(model.toEntity()); });
}

QCoro::Task<DataSuccess<BaseResponse<MySubscriptionsListEntity>>>
SubscriptionRepositoryImpl::getMySubscriptions(int page, std::optional<QString> query)
{
    return remoteCall(
        networkInfo_, [this, page, query] { return remoteDataSource_.getMySubscriptions(page, query); },
        &envelopeOfEntities<MySubscriptionsListModel>);
}

} // namespace zendor::store
