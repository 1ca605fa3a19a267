#include "features/home/presentation/splash_controller.h"

#include "core/app/controller_request.h"

#include <typeinfo>

namespace zendor::home {
namespace {

// The client reports a request that never got an answer (refused, unreachable host, time-out)
// as a plain failure; an answer with an error status has a kind of its own.
bool isWithoutAnswer(const AppException& error)
{
    return dynamic_cast<const NoInternetException*>(&error) || typeid(error) == typeid(AppException);
}

} // namespace

SplashController::SplashController(GetForceUpdateUseCase& getForceUpdate)
    : Controller(SplashState{}), getForceUpdate_(getForceUpdate)
{
}

GuardedTask<void> SplashController::getForceUpdate()
{
    return controllerRequest(
        *this, state().status == SplashStateStatus::loadingForceUpdate,
        withStatus(SplashStateStatus::loadingForceUpdate),
        [this] {
            failedWithoutAnswer_ = false;
            return getForceUpdate_.call();
        },
        [](const DataSuccess<BaseResponse<ForceUpdateEntity>>& answer) {
            return SplashState{SplashStateStatus::loadedForceUpdate, answer.data().data};
        },
        [this](const DataFailed& failure) {
            failedWithoutAnswer_ = failure.error() && isWithoutAnswer(*failure.error());
            return withStatus(SplashStateStatus::failedForceUpdate);
        });
}

SplashState SplashController::withStatus(SplashStateStatus status) const
{
    return state().withChanges(model::change(&SplashState::status, status));
}

} // namespace zendor::home

#include "moc_splash_controller.cpp"
