/*
 * Carries the stage of the force-update request and its answer from SplashController to
 * SplashPage.
 */
#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "features/home/domain/force_update_entity.h"

#include <optional>

namespace zendor::home {

enum class SplashStateStatus { initial, loadingForceUpdate, loadedForceUpdate, failedForceUpdate };
ZENDOR_ENUM(SplashStateStatus, initial, loadingForceUpdate, loadedForceUpdate, failedForceUpdate)

struct SplashState {
    SplashStateStatus status = SplashStateStatus::initial;
    // Empty until an answer brings one; withStatus keeps it through a later load or failure.
    std::optional<ForceUpdateEntity> forceUpdate;
    ZENDOR_RECORD(SplashState, status, forceUpdate)
};

} // namespace zendor::home
