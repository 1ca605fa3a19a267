#include "features/home/data/about_us_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/home/home_log.h"

namespace zendor::home {

AboutUsRemoteDataSourceImpl::AboutUsRemoteDataSourceImpl(ServiceLocator& locator) : locator_(locator)
{
}

QCoro::Task<BaseResponse<AboutUsModel>> AboutUsRemoteDataSourceImpl::getAboutUs()
{
    return fetchDecoded(locator_, {QString::fromLatin1(aboutUsPath)}, &decodeEnvelope<AboutUsModel>, {lcHome});
}

} // namespace zendor::home
