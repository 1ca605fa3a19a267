/*
 * Declares the dashboard's repository. It keeps references to the network information and the data
 * source, so both must outlive it.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/home/data/home_remote_data_source.h"
#include "features/home/domain/home_repository.h"

namespace zendor::home {

// A free function, so the conversion can be called without a repository or a network.
BannerListEntity toBannerListEntity(const BannerListModel& model);

class HomeRepositoryImpl final : public HomeRepository {
public:
    HomeRepositoryImpl(NetworkInfo& networkInfo, HomeRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BannerListEntity>> getBanners() override;
    QCoro::Task<DataSuccess<question_bank::PackagesListEntity>> getSuggestedPackages() override;

private:
    NetworkInfo& networkInfo_;
    HomeRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::home
