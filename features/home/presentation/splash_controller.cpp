#include "features/home/presentation/splash_controller.h"

#include "core/app/controller_request.h"

namespace zendor {

SplashController::SplashController(GetForceUpdateUseCase& getForceUpdate)
    : Controller(SplashState{}), getForceUpdate_(getForceUpdate)
{
}

QCoro::Task<void> SplashController::getForceUpdate()
{
    return controllerRequest(
        *this, state().status == SplashStateStatus::loadingForceUpdate,
        withStatus(SplashStateStatus::loadingForceUpdate),
        [this] {
            failedOffline_ = false;
            return getForceUpdate_.call();
        },
        [](const DataSuccess<BaseResponse<ForceUpdateEntity>>& answer) {
            return SplashState{SplashStateStatus::loadedForceUpdate, answer.data().data};
        },
        [this](const DataFailed& failure) {
            failedOffline_ = dynamic_cast<const NoInternetException*>(failure.error().get()) != nullptr;
            return withStatus(SplashStateStatus::failedForceUpdate);
        });
}

SplashState SplashController::withStatus(SplashStateStatus status) const
{
    return state().withChanges(model::change(&SplashState::status, status));
}

} // namespace zendor
