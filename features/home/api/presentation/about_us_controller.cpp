/*
 * Runs the about request and publishes its progress as states. A call moves the controller to
 * loading, and the outcome of the use case then becomes onResponse or onError, which AboutUsDialog
 * turns into pages.
 */
#include "features/home/api/presentation/about_us_controller.h"

#include "core/app/controller_request.h"

namespace zendor::home {

AboutUsController::AboutUsController(GetAboutUsUseCase& getAboutUs)
    : Controller(about_us_state::initial{}), getAboutUs_(getAboutUs)
{
}

GuardedTask<void> AboutUsController::getAboutUs()
{
    return controllerRequest(
        *this, state().is<about_us_state::loading>(), about_us_state::loading{}, [this] { return getAboutUs_.call(); },
        [](const DataSuccess<BaseResponse<AboutUsEntity>>& answer) {
            // Folds two optionals into one: an answer without data and data without a text both
            // give nullopt.
            const auto& data = answer.data().data;
            return about_us_state::onResponse{data ? data->aboutUsDescription : std::nullopt};
        },
        [](const DataFailed& failure) { return about_us_state::onError{failure}; });
}

} // namespace zendor::home

#include "moc_about_us_controller.cpp"
