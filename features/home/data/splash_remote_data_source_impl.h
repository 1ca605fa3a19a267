#pragma once

#include "core/base/service_locator.h"
#include "features/home/data/splash_remote_data_source.h"

namespace zendor::home {

class SplashRemoteDataSourceImpl final : public SplashRemoteDataSource {
public:
    static constexpr const char* forceUpdatePath = "zendor-information/force-update";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit SplashRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<ForceUpdateModel>> getForceUpdate() override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::home
