#pragma once

#include "core/network/api_client.h"
#include "core/network/base_response.h"
#include "features/home/data/banner_list_model.h"
#include "features/question_bank/api/data/packages_list_data.h"

#include <QCoro/QCoroTask>

namespace zendor::home {

// The dashboard's requests. Failures come as the AppException family.
class HomeRemoteDataSource {
public:
    virtual ~HomeRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<BannerListModel>> getBanners() = 0;
    virtual QCoro::Task<BaseResponse<question_bank::PackagesListModel>> getSuggestedPackages() = 0;
};

class HomeRemoteDataSourceImpl final : public HomeRemoteDataSource {
public:
    // The query is part of the path: the application asks only for its own banners.
    static constexpr const char* bannersPath = "banner/list?banner_usage=Application";
    static constexpr const char* suggestedPackagesPath = "quiz/suggested-package";
    explicit HomeRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<BannerListModel>> getBanners() override;
    QCoro::Task<BaseResponse<question_bank::PackagesListModel>> getSuggestedPackages() override;

private:
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::home
