/*
 * Declares the repository that serves the user's purchased packages from the server and turns to
 * the local database for what is already downloaded. The work is spread over three collaborators
 * that it is given and does not own.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/downloads/data/my_packages_remote_data_source.h"
#include "features/question_bank/downloads/domain/my_packages_repository.h"

namespace zendor::question_bank {

class MyPackagesRepositoryImpl final : public MyPackagesRepository {
public:
    // The three objects are held by reference, so they must outlive the repository and any of its
    // tasks still running.
    MyPackagesRepositoryImpl(NetworkInfo& networkInfo, MyPackagesRemoteDataSource& remoteDataSource,
                             LocalDataSource& localDataSource);

    QCoro::Task<DataSuccess<std::optional<DownloadedPackageEntity>>>
    downloadPackage(qint64 packageId, DownloadProgress onReceiveProgress) override;
    QCoro::Task<DataSuccess<BaseResponse<TestItemListEntity>>> getPackageDetail(std::optional<qint64> categoryId,
                                                                                qint64 packageId) override;
    QCoro::Task<DataSuccess<BaseResponse<PurchasedPackagesEntity>>>
    getPurchasedPackages(int page, std::optional<QString> query) override;

private:
    NetworkInfo& networkInfo_;
    MyPackagesRemoteDataSource& remoteDataSource_;
    LocalDataSource& localDataSource_; // the purchased-packages list marks downloaded packages with it
};

} // namespace zendor::question_bank
