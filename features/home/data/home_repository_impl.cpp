/*
 * Delivers the dashboard's banners and suggested packages as domain entities. Both methods give
 * remoteCall a function that starts the request and one that converts the answer. The envelope is
 * dropped on the way, and an answer without data counts as success with a default entity.
 */
#include "features/home/data/home_repository_impl.h"

#include "core/network/connection_gate.h"
#include "features/question_bank/api/data/packages_list_data.h"

namespace zendor::home {

// Copies five fields of each banner; bannerType, action and active stop here. A model without a
// list gives a default entity.
BannerListEntity toBannerListEntity(const BannerListModel& model)
{
    if (!model.data)
        return {};
    std::vector<BannerEntity> banners;
    banners.reserve(model.data->size());
    // The values are matched by position, so their order must follow the fields of BannerEntity.
    for (const DataBean& bean : *model.data)
        banners.push_back({bean.id, bean.title, bean.image, bean.bannerUsage, bean.linkAddress});
    return {model::ImmutableList<BannerEntity>(std::move(banners))};
}

HomeRepositoryImpl::HomeRepositoryImpl(NetworkInfo& networkInfo, HomeRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BannerListEntity>> HomeRepositoryImpl::getBanners()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getBanners(); },
        [](const BaseResponse<BannerListModel>& answer) {
            return DataSuccess(answer.data ? toBannerListEntity(*answer.data) : BannerListEntity{});
        });
}

QCoro::Task<DataSuccess<question_bank::PackagesListEntity>> HomeRepositoryImpl::getSuggestedPackages()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getSuggestedPackages(); },
        [](const BaseResponse<question_bank::PackagesListModel>& answer) {
            return DataSuccess(answer.data ? toPackagesListEntity(*answer.data) : question_bank::PackagesListEntity{});
        });
}

} // namespace zendor::home
