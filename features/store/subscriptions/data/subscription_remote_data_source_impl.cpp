/*
 * Sends the subscription requests and decodes their answers. Both paged lists share pageRequest
 * and are decoded in two steps, first the envelope and then the bare list inside it. The plan
 * request puts the pack's id into the path and decodes its body directly.
 */
#include "features/store/subscriptions/data/subscription_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/store/store_log.h"

namespace zendor::store {
namespace {

// Builds the GET request for a paged list. A missing search text is passed on as an empty
// optional, which leaves its treatment to pageRequestQuery.
RemoteRequest pageRequest(const char* path, int page, const std::optional<QString>& search)
{
    RequestOptions options;
    options.queryParameters = pageRequestQuery(page, search);
    return {QString::fromLatin1(path), RequestType::get, std::move(options)};
}

} // namespace

SubscriptionRemoteDataSourceImpl::SubscriptionRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<SubscriptionsListModel>>
SubscriptionRemoteDataSourceImpl::getSubscriptions(int page, std::optional<QString> search)
{
    // The lambda is needed because fromJson takes a second argument, the decoder for the
    // envelope's data.
    return fetchDecoded(client_, pageRequest(packsPath, page, search),
                        [](const Json& body) {
                            return BaseResponse<SubscriptionsListModel>::fromJson(
                                body, &SubscriptionsListModel::fromDataList);
                        },
                        {lcStore});
}

QCoro::Task<SubscriptionsPlanListModel> SubscriptionRemoteDataSourceImpl::getSubscriptionPlans(qint64 subscribePackId)
{
    // The id is appended to the path, so pack 7 is requested at "subscribe-packs/list/7". There
    // are no query options.
    return fetchDecoded(client_,
                        {QString::fromLatin1(plansPath) + QString::number(subscribePackId), RequestType::get, {}},
                        &SubscriptionsPlanListModel::fromBareList, {lcStore});
}

QCoro::Task<BaseResponse<MySubscriptionsListModel>>
SubscriptionRemoteDataSourceImpl::getMySubscriptions(int page, std::optional<QString> search)
{
    // Same course as getSubscriptions, with the path and model of the user's own purchases.
    return fetchDecoded(client_, pageRequest(mySubscriptionsPath, page, search),
                        [](const Json& body) {
                            return BaseResponse<MySubscriptionsListModel>::fromJson(
                                body, &MySubscriptionsListModel::fromDataList);
                        },
                        {lcStore});
}

} // namespace zendor::store
