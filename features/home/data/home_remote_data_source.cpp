/*
 * Sends the dashboard's requests for banners and suggested packages over the shared ApiClient.
 * Each one gives fetchDecoded its path and a decoder that reads the envelope and leaves the
 * payload to a list decoder.
 */
#include "features/home/data/home_remote_data_source.h"

#include "core/network/remote_fetch.h"
#include "features/home/home_log.h"

namespace zendor::home {

HomeRemoteDataSourceImpl::HomeRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<BannerListModel>> HomeRemoteDataSourceImpl::getBanners()
{
    // The payload is a bare list, so decodeBannerList is passed in to add the key that the model
    // reads.
    return fetchDecoded(
        client_, {QString::fromLatin1(bannersPath)},
        [](const Json& answer) { return BaseResponse<BannerListModel>::fromJson(answer, &decodeBannerList); },
        {lcHome});
}

QCoro::Task<BaseResponse<question_bank::PackagesListModel>> HomeRemoteDataSourceImpl::getSuggestedPackages()
{
    return fetchDecoded(client_, {QString::fromLatin1(suggestedPackagesPath)},
                        [](const Json& answer) {
                            return BaseResponse<question_bank::PackagesListModel>::fromJson(
                                answer, &question_bank::decodePackagesList);
                        },
                        {lcHome});
}

} // namespace zendor::home
