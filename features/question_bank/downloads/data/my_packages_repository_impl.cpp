#include "features/question_bank/downloads/data/my_packages_repository_impl.h"

#include "core/network/connection_gate.h"
#include "features/question_bank/downloads/data/downloaded_items_parser.h"

namespace zendor {

MyPackagesRepositoryImpl::MyPackagesRepositoryImpl(NetworkInfo& networkInfo,
                                                   MyPackagesRemoteDataSource& remoteDataSource,
                                                   LocalDataSource& localDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource), localDataSource_(localDataSource)
{
}

QCoro::Task<DataSuccess<std::optional<DownloadedPackageEntity>>>
MyPackagesRepositoryImpl::downloadPackage(qint64 packageId, DownloadProgress onReceiveProgress)
{
    auto call = remoteCall(
        networkInfo_,
        [this, packageId, &onReceiveProgress] {
            return remoteDataSource_.downloadPackageFile(packageId, std::move(onReceiveProgress));
        },
        [](std::optional<DownloadedPackageEntity> rows) { return DataSuccess(std::move(rows)); });
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<BaseResponse<TestItemListEntity>>>
MyPackagesRepositoryImpl::getPackageDetail(std::optional<qint64> categoryId, qint64 packageId)
{
    // The conversion reads the contents back, so a damaged one fails inside the call.
    auto call = remoteCall(
        networkInfo_,
        [this, categoryId, packageId] { return remoteDataSource_.getPackageDetail(categoryId, packageId); },
        [](const BaseResponse<DownloadedPackageEntity>& answer) { return DataSuccess(answer.map(toQuestionList)); });
    co_return co_await std::move(call);
}

} // namespace zendor
