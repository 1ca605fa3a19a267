/*
 * Declares the package repository that links the domain interface to the remote data source and
 * the network info.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/catalogue/data/packages_remote_data_source.h"
#include "features/catalogue/domain/packages_repository.h"

namespace zendor::catalogue {

class PackagesRepositoryImpl final : public PackagesRepository {
public:
    PackagesRepositoryImpl(NetworkInfo& networkInfo, PackagesRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<question_bank::PackagesListEntity>>>
    getPackages(std::optional<qint64> courseId, int page, std::optional<QString> query) override;

private:
    // Neither reference is owned; both objects must outlive the repository and its unfinished
    // requests.
    NetworkInfo& networkInfo_;
    PackagesRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::catalogue
