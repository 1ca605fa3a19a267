/*
 * Drives an eased progress through a chain of one-shot timers. start() stores the run and
 * schedules a frame at 0 ms; frame() works out the progress from the clock and schedules its
 * successor until the duration has passed.
 */
#include "core/widget/clock_animation.h"

#include <QPointF>

#include <algorithm>

namespace zendor {

QEasingCurve ClockAnimation::easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

void ClockAnimation::start(std::chrono::milliseconds duration, QEasingCurve curve, std::function<void(double)> onStep,
                           std::function<void()> onFinished)
{
    startedAt_ = clock_.now();
    // A negative duration becomes zero, which makes the first frame the last one and skips the
    // division in frame().
    duration_ = std::max(duration, std::chrono::milliseconds(0));
    curve_ = std::move(curve);
    onStep_ = std::move(onStep);
    onFinished_ = std::move(onFinished);
    frameTimer_ = clock_.startOneShot(std::chrono::milliseconds(0), [this] { frame(); });
}

void ClockAnimation::frame()
{
    const auto elapsed = clock_.now() - startedAt_;
    const bool done = elapsed >= duration_;
    const double progress = done ? 1.0 : static_cast<double>(elapsed.count()) / static_cast<double>(duration_.count());
    if (done) {
        frameTimer_.reset();
    } else {
        // The last wait is cut to the time left: 32 ms into a 40 ms run, the next frame comes
        // after 8 ms, not 16.
        frameTimer_ = clock_.startOneShot(std::min(kFrameInterval, duration_ - elapsed), [this] { frame(); });
    }
    // The callbacks may start this animation again; they run last.
    const std::function<void(double)> step = onStep_;
    const std::function<void()> finished = done ? std::move(onFinished_) : std::function<void()>{};
    step(curve_.valueForProgress(progress));
    if (finished)
        finished();
}

} // namespace zendor
