/*
 * Implements the splash repository over the network info and a remote source. Both are held by
 * reference and must outlive the repository and its running requests.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/home/data/splash_remote_data_source.h"
#include "features/home/domain/splash_repository.h"

namespace zendor::home {

class SplashRepositoryImpl final : public SplashRepository {
public:
    SplashRepositoryImpl(NetworkInfo& networkInfo, SplashRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<ForceUpdateEntity>>> getForceUpdate() override;

private:
    NetworkInfo& networkInfo_;
    SplashRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::home
