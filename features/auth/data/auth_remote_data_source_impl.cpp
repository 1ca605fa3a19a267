/*
 * Posts the two sign-in requests through the shared client and sets how each answer is decoded:
 * login hands back the Json as it came, verify a VerifyModel.
 */
#include "features/auth/data/auth_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/auth/auth_log.h"

namespace zendor::auth {

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<DataSuccess<Json>> AuthRemoteDataSourceImpl::login(QString mobile)
{
    RequestOptions options;
    // This is not a coroutine, so mobile is gone once the task has been returned; the request body
    // is built from it before that.
    options.data = Json{{"phone", json::fromString(mobile)}};
    return fetchDecoded(client_, {QString::fromLatin1(loginPath), RequestType::post, std::move(options)},
                        [](Json answer) { return DataSuccess<Json>(std::move(answer)); },
                        {lcAuth, QStringLiteral("Error! can not connect WS connectWs ")});
}

QCoro::Task<DataSuccess<VerifyModel>> AuthRemoteDataSourceImpl::verify(Json body)
{
    RequestOptions options;
    options.data = std::move(body);
    return fetchDecoded(client_, {QString::fromLatin1(verifyPath), RequestType::post, std::move(options)},
                        [](const Json& answer) { return DataSuccess<VerifyModel>(VerifyModel::fromJson(answer)); },
                        {lcAuth});
}

} // namespace zendor::auth
