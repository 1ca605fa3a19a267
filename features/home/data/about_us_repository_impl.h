/*
 * Declares the about repository over a remote data source. It owns neither the network information
 * nor the data source, so both must outlive it.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/home/api/domain/about_us_repository.h"
#include "features/home/data/about_us_remote_data_source.h"

namespace zendor::home {

class AboutUsRepositoryImpl final : public AboutUsRepository {
public:
    AboutUsRepositoryImpl(NetworkInfo& networkInfo, AboutUsRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<AboutUsEntity>>> getAboutUs() override;

private:
    NetworkInfo& networkInfo_;
    AboutUsRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::home
