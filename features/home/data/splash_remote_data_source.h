/*
 * The boundary between the splash repository and the network: the force-update answer arrives
 * decoded, as the server's model.
 */
#pragma once

#include "core/network/base_response.h"
#include "features/home/data/force_update_model.h"

#include <QCoro/QCoroTask>

namespace zendor::home {

class SplashRemoteDataSource {
public:
    virtual ~SplashRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<ForceUpdateModel>> getForceUpdate() = 0;
};

} // namespace zendor::home
