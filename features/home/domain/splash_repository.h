/*
 * Declares the asynchronous force-update request as an interface, so that its callers depend on
 * neither the transport nor the model type.
 */
#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/home/domain/force_update_entity.h"

#include <QCoro/QCoroTask>

namespace zendor::home {

// Throws DataFailed, with NoInternetException when offline.
class SplashRepository {
public:
    virtual ~SplashRepository() = default;
    virtual QCoro::Task<DataSuccess<BaseResponse<ForceUpdateEntity>>> getForceUpdate() = 0;
};

} // namespace zendor::home
