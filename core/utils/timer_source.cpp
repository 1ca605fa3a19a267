/*
 * Supplies one-shot timers built on QTimer. The one source behind system() returns a handle whose
 * timer is already counting, and the handle's life is the timer's: drop it early and the action
 * does not run. The action runs from the event loop of the thread that started the timer.
 */
#include "core/utils/timer_source.h"

#include <QTimer>

namespace zendor {

namespace {

class QtPendingTimer final : public PendingTimer {
public:
    QtPendingTimer(std::chrono::milliseconds delay, std::function<void()> action) : m_timer(new QTimer)
    {
        m_timer->setSingleShot(true);
        // Qt's default coarse timers may be off by about 5 percent.
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(action));
        m_timer->start(delay);
    }

    // Cancelling often happens inside the timer's own timeout; the QTimer is
    // released later so it is never deleted while it emits.
    ~QtPendingTimer() override
    {
        m_timer->stop();
        // The QTimer outlives this object for a while, so its link to the action is cut now.
        QObject::disconnect(m_timer, nullptr, nullptr, nullptr);
        m_timer->deleteLater();
    }

    QtPendingTimer(const QtPendingTimer&) = delete;
    QtPendingTimer& operator=(const QtPendingTimer&) = delete;

private:
    QTimer* m_timer;
};

class QtTimerSource final : public TimerSource {
public:
    std::unique_ptr<PendingTimer> startSingleShot(std::chrono::milliseconds delay,
                                                  std::function<void()> action) override
    {
        return std::make_unique<QtPendingTimer>(delay, std::move(action));
    }
};

} // namespace

TimerSource& TimerSource::system()
{
    static QtTimerSource source;
    return source;
}

} // namespace zendor
