#include "core/base/detached_task.h"

#include "core/base/guarded_zone.h"

namespace zendor {
namespace {

QCoro::Task<> runGuarded(QCoro::Task<> task, std::function<void(const std::exception_ptr&)> onError)
{
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (const OwnerGone&) {
        // Its page or controller went away: nothing is left to report to.
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return;
    if (onError) {
        try {
            onError(error);
        } catch (...) {
            reportZoneError(std::current_exception());
        }
    }
    reportZoneError(error);
}

} // namespace

void startDetached(QCoro::Task<> task, std::function<void(const std::exception_ptr&)> onError)
{
    // The wrapper frees itself when it finishes, so dropping it loses nothing.
    [[maybe_unused]] auto running = runGuarded(std::move(task), std::move(onError));
}

} // namespace zendor
