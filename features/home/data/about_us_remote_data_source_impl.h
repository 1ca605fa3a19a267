#pragma once

#include "core/base/service_locator.h"
#include "features/home/data/about_us_remote_data_source.h"

namespace zendor::home {

class AboutUsRemoteDataSourceImpl final : public AboutUsRemoteDataSource {
public:
    static constexpr const char* aboutUsPath = "zendor-information/about-us";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit AboutUsRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    QCoro::Task<BaseResponse<AboutUsModel>> getAboutUs() override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::home
