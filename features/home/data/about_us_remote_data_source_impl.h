/*
 * Declares the about data source that works over ApiClient. It shares ownership of the client,
 * which therefore lives at least as long as the data source.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/home/data/about_us_remote_data_source.h"

namespace zendor::home {

class AboutUsRemoteDataSourceImpl final : public AboutUsRemoteDataSource {
public:
    // A relative path, without host or leading slash.
    static constexpr const char* aboutUsPath = "zendor-information/about-us";
    explicit AboutUsRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<AboutUsModel>> getAboutUs() override;

private:
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::home
