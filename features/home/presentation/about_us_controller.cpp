/*
 * Loads the about-us text and reports it as states: loading, then a response or an error. Only
 * DataFailed becomes the error state; other exceptions leave through the task.
 */
#include "features/home/presentation/about_us_controller.h"

#include <QPointer>

namespace zendor {

AboutUsController::AboutUsController(GetAboutUsUseCase& getAboutUs)
    : Controller(about_us_state::initial{}), getAboutUs_(getAboutUs)
{
}

QCoro::Task<void> AboutUsController::getAboutUs()
{
    if (state().is<about_us_state::loading>())
        co_return;
    // The controller may be destroyed while the request is awaited, so this pointer is checked
    // before each later emitState.
    const QPointer<AboutUsController> self(this);
    emitState(about_us_state::loading{});
    try {
        auto request = getAboutUs_.call();
        const auto answer = co_await std::move(request);
        if (!self)
            co_return;
        const auto& data = answer.data().data;
        emitState(about_us_state::onResponse{data ? data->aboutUsDescription : std::nullopt});
    } catch (const DataFailed& failure) {
        if (self)
            emitState(about_us_state::onError{failure});
    }
}

} // namespace zendor
