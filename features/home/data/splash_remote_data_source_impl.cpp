#include "features/home/data/splash_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/home/home_log.h"

namespace zendor::home {

SplashRemoteDataSourceImpl::SplashRemoteDataSourceImpl(ServiceLocator& locator) : locator_(locator)
{
}

QCoro::Task<BaseResponse<ForceUpdateModel>> SplashRemoteDataSourceImpl::getForceUpdate()
{
    return fetchDecoded(locator_, {QString::fromLatin1(forceUpdatePath)}, &decodeEnvelope<ForceUpdateModel>, {lcHome});
}

} // namespace zendor::home
