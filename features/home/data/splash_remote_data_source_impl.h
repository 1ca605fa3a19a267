/*
 * Declares the splash data source that works over ApiClient. Sharing ownership keeps the client
 * alive for as long as the data source exists.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/home/data/splash_remote_data_source.h"

namespace zendor::home {

class SplashRemoteDataSourceImpl final : public SplashRemoteDataSource {
public:
    static constexpr const char* forceUpdatePath = "zendor-information/force-update";
    explicit SplashRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<ForceUpdateModel>> getForceUpdate() override;

private:
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::home
