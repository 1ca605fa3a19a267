#pragma once

#include "core/app/state_holder.h"
#include "features/home/domain/get_force_update_use_case.h"
#include "features/home/presentation/splash_state.h"

#include <QCoro/QCoroTask>

namespace zendor {

class SplashController : public Controller<SplashState> {
    Q_OBJECT
public:
    explicit SplashController(GetForceUpdateUseCase& getForceUpdate);

    // One request at a time: ignored while one is loading.
    QCoro::Task<void> getForceUpdate();

    // The last request failed because the device is offline.
    bool failedOffline() const { return failedOffline_; }

private:
    // The current state with another status, its answer kept.
    SplashState withStatus(SplashStateStatus status) const;

    GetForceUpdateUseCase& getForceUpdate_;
    bool failedOffline_ = false;
};

} // namespace zendor
