#include "features/home/presentation/splash_controller.h"

#include <QPointer>

#include <typeinfo>

namespace zendor {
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

QCoro::Task<void> SplashController::getForceUpdate()
{
    if (state().status == SplashStateStatus::loadingForceUpdate)
        co_return;
    const QPointer<SplashController> self(this);
    failedWithoutAnswer_ = false;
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
        failedWithoutAnswer_ = failure.error() && isWithoutAnswer(*failure.error());
        emitState(state().withChanges(model::change(&SplashState::status, SplashStateStatus::failedForceUpdate)));
    }
}

} // namespace zendor
