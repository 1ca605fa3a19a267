#include "features/catalogue/data/packages_repository_impl.h"

#include "core/network/connection_gate.h"
#include "core/utils/money.h"

namespace zendor {

PackagePtr toPackagesListEntity(const PackagesListData& package)
{
    auto entity = std::make_shared<PackageEntity>();
    entity->id = package.id;
    entity->category = package.category ? toCategoryEntity(*package.category) : nullptr;
    entity->commentsCount = package.commentsCount;
    entity->quizCount = package.quizCount;
    entity->starAvg = package.starAvg;
    entity->userStarRate = package.userStarRate;
    entity->userPurchased = package.userPurchased;
    entity->isAddedToCart = package.isAddedToCart;
    entity->itemCartId = package.itemCartId;
    entity->provider = package.provider;
    entity->title = package.title;
    if (package.price)
        entity->price = tomanFromApiAmount(*package.price);
    return entity;
}

PackagesListEntity toPackagesListEntity(const PackagesListModel& model)
{
    PackagesListEntity entity;
    if (model.data) {
        std::vector<PackagePtr> packages;
        packages.reserve(model.data->size());
        for (const PackagesListData& package : *model.data)
            packages.push_back(toPackagesListEntity(package));
        entity.data = std::move(packages);
    }
    return entity;
}

PackagesRepositoryImpl::PackagesRepositoryImpl(NetworkInfo& networkInfo, PackagesRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<PackagesListEntity>>>
PackagesRepositoryImpl::getPackages(std::optional<qint64> courseId, int page, std::optional<QString> query)
{
    return remoteCall(
        networkInfo_,
        [this, courseId, page, query = std::move(query)] {
            return remoteDataSource_.getPackages(courseId, page, query);
        },
        [](const BaseResponse<PackagesListModel>& answer) {
            return DataSuccess(answer.map([](const PackagesListModel& model) { return toPackagesListEntity(model); }));
        });
}

} // namespace zendor
