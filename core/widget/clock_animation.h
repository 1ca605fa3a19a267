#pragma once

#include "core/base/widget_clock.h"

#include <QEasingCurve>

#include <chrono>
#include <functional>
#include <memory>

namespace zendor {

// A progress from 0 to 1 over a duration, eased, stepped in frames on a WidgetClock so that
// tests move it with the manual clock. Each frame reads the clock, so a late frame jumps ahead.
class ClockAnimation {
public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    explicit ClockAnimation(WidgetClock& clock) : clock_(clock) {}

    // Starts over; onStep gets the eased progress of every frame, the last one 1.
    void start(std::chrono::milliseconds duration, QEasingCurve curve, std::function<void(double)> onStep,
               std::function<void()> onFinished = {});
    // Leaves the value where the last frame put it, without finishing.
    void stop() { frameTimer_.reset(); }
    bool isRunning() const { return frameTimer_ != nullptr; }

    // Flutter's ease-in-out: the cubic Bézier (0.42, 0) (0.58, 1).
    static QEasingCurve easeInOut();

private:
    void frame();

    WidgetClock& clock_;
    std::chrono::milliseconds startedAt_{0};
    std::chrono::milliseconds duration_{0};
    QEasingCurve curve_;
    std::function<void(double)> onStep_;
    std::function<void()> onFinished_;
    std::unique_ptr<WidgetTimer> frameTimer_;
};

} // namespace zendor
