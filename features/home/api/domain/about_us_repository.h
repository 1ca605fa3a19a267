#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/home/api/domain/about_us_entity.h"

#include <QCoro/QCoroTask>

namespace zendor::home {

// Throws DataFailed, with NoInternetException when offline.
class AboutUsRepository {
public:
    virtual ~AboutUsRepository() = default;
    virtual QCoro::Task<DataSuccess<BaseResponse<AboutUsEntity>>> getAboutUs() = 0;
};

} // namespace zendor::home
