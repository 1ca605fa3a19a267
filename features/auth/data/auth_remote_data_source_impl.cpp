#include "features/auth/data/auth_remote_data_source_impl.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"

#include <QLoggingCategory>

namespace zendor {
namespace {

Q_LOGGING_CATEGORY(lcAuth, "zendor.auth")

} // namespace

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(ServiceLocator& locator) : locator_(locator)
{
}

QCoro::Task<DataSuccess<Json>> AuthRemoteDataSourceImpl::login(QString mobile)
{
    const std::shared_ptr<ApiClient> client = locator_.get<ApiClient>();
    RequestOptions options;
    options.data = Json{{"phone", json::fromString(mobile)}};
    try {
        auto request = client->sendRequest(QString::fromLatin1(loginPath), RequestType::post, std::move(options));
        Json answer = co_await std::move(request);
        co_return DataSuccess<Json>(std::move(answer));
    } catch (const AppException& failure) {
        qCWarning(lcAuth).noquote() << "Error! can not connect WS connectWs " + failure.text();
        throw;
    }
}

QCoro::Task<DataSuccess<VerifyModel>> AuthRemoteDataSourceImpl::verify(Json body)
{
    const std::shared_ptr<ApiClient> client = locator_.get<ApiClient>();
    RequestOptions options;
    options.data = std::move(body);
    try {
        auto request = client->sendRequest(QString::fromLatin1(verifyPath), RequestType::post, std::move(options));
        const Json answer = co_await std::move(request);
        co_return DataSuccess<VerifyModel>(VerifyModel::fromJson(answer));
    } catch (const AppException& failure) {
        qCWarning(lcAuth).noquote() << failure.text();
        throw;
    }
}

} // namespace zendor
