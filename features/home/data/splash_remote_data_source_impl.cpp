#include "features/home/data/splash_remote_data_source_impl.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "features/home/data/home_log.h"

namespace zendor {

SplashRemoteDataSourceImpl::SplashRemoteDataSourceImpl(ServiceLocator& locator) : locator_(locator)
{
}

QCoro::Task<BaseResponse<ForceUpdateModel>> SplashRemoteDataSourceImpl::getForceUpdate()
{
    const std::shared_ptr<ApiClient> client = locator_.get<ApiClient>();
    try {
        auto request = client->sendRequest(QString::fromLatin1(forceUpdatePath), RequestType::get);
        const Json answer = co_await std::move(request);
        co_return BaseResponse<ForceUpdateModel>::fromJson(answer, &ForceUpdateModel::fromJson);
    } catch (const AppException& failure) {
        qCDebug(zendorHome).noquote() << failure.text();
        throw;
    }
}

} // namespace zendor
