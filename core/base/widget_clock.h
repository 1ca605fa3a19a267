#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace zendor {

// A pending one-shot timer; destroying the handle cancels it.
class WidgetTimer {
public:
    virtual ~WidgetTimer() = default;
    virtual bool isActive() const = 0;
};

// Where the components' timers come from, so tests can step time instead of waiting.
class WidgetClock {
public:
    virtual ~WidgetClock() = default;
    virtual std::unique_ptr<WidgetTimer> startOneShot(std::chrono::milliseconds delay,
                                                      std::function<void()> callback) = 0;
    // Monotonic time from an arbitrary origin, for countdowns computed from a deadline.
    virtual std::chrono::milliseconds now() const;

    // The real clock: QTimer on the UI thread's event loop.
    static WidgetClock& system();
};

} // namespace zendor
