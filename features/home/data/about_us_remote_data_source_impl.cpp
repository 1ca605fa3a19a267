/*
 * Fetches the about text through the shared ApiClient. fetchDecoded gets the path and the decoder
 * that makes a typed envelope of the answer.
 */
#include "features/home/data/about_us_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/home/home_log.h"

namespace zendor::home {

AboutUsRemoteDataSourceImpl::AboutUsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<AboutUsModel>> AboutUsRemoteDataSourceImpl::getAboutUs()
{
    return fetchDecoded(client_, {QString::fromLatin1(aboutUsPath)}, &decodeEnvelope<AboutUsModel>, {lcHome});
}

} // namespace zendor::home
