#pragma once

#include "core/network/data_state.h"
#include "features/home/domain/banner_entity.h"
#include "features/question_bank/api/domain/package_entity.h"

#include <QCoro/QCoroTask>

namespace zendor::home {

// The dashboard's own requests. Throws DataFailed, with NoInternetException when offline.
class HomeRepository {
public:
    virtual ~HomeRepository() = default;
    virtual QCoro::Task<DataSuccess<BannerListEntity>> getBanners() = 0;
    // Prices in whole toman.
    virtual QCoro::Task<DataSuccess<question_bank::PackagesListEntity>> getSuggestedPackages() = 0;
};

} // namespace zendor::home
