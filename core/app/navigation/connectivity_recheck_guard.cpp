/*
 * Lets one re-check through and drops requests while its one-shot timer is active.
 */
#include "core/app/navigation/connectivity_recheck_guard.h"

#include "core/base/widget_clock.h"

namespace zendor {

ConnectivityRecheckGuard::ConnectivityRecheckGuard(WidgetClock& clock, std::function<void()> recheck)
    : clock_(clock), recheck_(std::move(recheck))
{
}

ConnectivityRecheckGuard::~ConnectivityRecheckGuard() = default;

void ConnectivityRecheckGuard::requestRecheck()
{
    if (isSet())
        return;
    // Started before recheck_ runs, so a request made from inside it is dropped too.
    clearing_ = clock_.startOneShot(kQuietPeriod, [] {});
    recheck_();
}

bool ConnectivityRecheckGuard::isSet() const
{
    return clearing_ && clearing_->isActive();
}

} // namespace zendor
