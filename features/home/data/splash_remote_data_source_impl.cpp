/*
 * Fetches the force-update information through the shared ApiClient, with decodeEnvelope making a
 * typed envelope of the answer, as the about request does.
 */
#include "features/home/data/splash_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/home/home_log.h"

namespace zendor::home {

SplashRemoteDataSourceImpl::SplashRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<ForceUpdateModel>> SplashRemoteDataSourceImpl::getForceUpdate()
{
    return fetchDecoded(client_, {QString::fromLatin1(forceUpdatePath)}, &decodeEnvelope<ForceUpdateModel>, {lcHome});
}

} // namespace zendor::home
