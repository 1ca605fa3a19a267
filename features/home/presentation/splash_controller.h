#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/home/domain/get_force_update_use_case.h"
#include "features/home/presentation/splash_state.h"

namespace zendor::home {

class SplashController : public Controller<SplashState> {
    Q_OBJECT
public:
    explicit SplashController(GetForceUpdateUseCase& getForceUpdate);

    // One request at a time: ignored while one is loading.
    GuardedTask<void> getForceUpdate();

    // The last request failed without an answer from the server: the gate found the device
    // offline, or the server could not be reached (refused, unreachable, timed out).
    bool failedWithoutAnswer() const { return failedWithoutAnswer_; }

private:
    // The current state with another status, its answer kept.
    SplashState withStatus(SplashStateStatus status) const;

    GetForceUpdateUseCase& getForceUpdate_;
    bool failedWithoutAnswer_ = false;
};

} // namespace zendor::home
