#include "features/home/presentation/splash_controller.h"

#include <QPointer>

namespace zendor {

SplashController::SplashController(GetForceUpdateUseCase& getForceUpdate)
    : Controller(SplashState{}), getForceUpdate_(getForceUpdate)
{
}

QCoro::Task<void> SplashController::getForceUpdate()
{
    if (state().status == SplashStateStatus::loadingForceUpdate)
        co_return;
    const QPointer<SplashController> self(this);
    failedOffline_ = false;
    emitState(state().withChanges(model::change(&SplashState::status, SplashStateStatus::loadingForceUpdate)));
    try {
        auto request = getForceUpdate_.call();
        const auto answer = co_await std::move(request);
        if (!self)
            co_return;
        emitState(SplashState{SplashStateStatus::loadedForceUpdate, answer.data().data});
    } catch (...) {
        const DataFailed failure = DataFailed::fromCurrentException();
        if (!self)
            co_return;
        failedOffline_ = dynamic_cast<const NoInternetException*>(failure.error().get()) != nullptr;
        emitState(state().withChanges(model::change(&SplashState::status, SplashStateStatus::failedForceUpdate)));
    }
}

} // namespace zendor
