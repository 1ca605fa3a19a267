#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace zendor {

// A pending one-shot timer; destroying it cancels it.
class PendingTimer {
public:
    virtual ~PendingTimer() = default;
};

// Where one-shot timers come from, so tests can step time instead of waiting.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    [[nodiscard]] virtual std::unique_ptr<PendingTimer> startSingleShot(std::chrono::milliseconds delay,
                                                                        std::function<void()> action) = 0;

    // Qt's timers on the calling thread's event loop.
    static TimerSource& system();
};

} // namespace zendor
