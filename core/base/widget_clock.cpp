/*
 * Implements the real widget clock with single-shot QTimers and the steady clock. Each handle owns
 * its QTimer as a member, so destroying the handle stops the timer and removes the connection with
 * it.
 */
#include "core/base/widget_clock.h"

#include <QTimer>

namespace zendor {
namespace {

class QtWidgetTimer final : public WidgetTimer {
public:
    QtWidgetTimer(std::chrono::milliseconds delay, std::function<void()> callback)
    {
        timer_.setSingleShot(true);
        // The callback is moved into the connection, so it lives as long as the timer does.
        QObject::connect(&timer_, &QTimer::timeout, [callback = std::move(callback)] { callback(); });
        timer_.start(delay);
    }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class SystemWidgetClock final : public WidgetClock {
public:
    std::unique_ptr<WidgetTimer> startOneShot(std::chrono::milliseconds delay, std::function<void()> callback) override
    {
        return std::make_unique<QtWidgetTimer>(delay, std::move(callback));
    }
};

} // namespace

std::chrono::milliseconds WidgetClock::now() const
{
    // The steady clock is unaffected by changes to the system time; the cast drops any fraction of
    // a millisecond.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

WidgetClock& WidgetClock::system()
{
    static SystemWidgetClock clock;
    return clock;
}

} // namespace zendor
