#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace zendor {

class WidgetClock;
class WidgetTimer;

// Spaces out the reachability re-checks that the wrappers of routed pages ask for: the first
// request starts one and sets the guard, and every request in the next 2 seconds, from any
// page, starts nothing. One guard serves the whole application.
class ConnectivityRecheckGuard {
public:
    static constexpr std::chrono::milliseconds kQuietPeriod{2000};

    ConnectivityRecheckGuard(WidgetClock& clock, std::function<void()> recheck);
    ~ConnectivityRecheckGuard();
    ConnectivityRecheckGuard(const ConnectivityRecheckGuard&) = delete;
    ConnectivityRecheckGuard& operator=(const ConnectivityRecheckGuard&) = delete;

    void requestRecheck();
    bool isSet() const;

private:
    WidgetClock& clock_;
    std::function<void()> recheck_;
    std::unique_ptr<WidgetTimer> clearing_;
};

} // namespace zendor
