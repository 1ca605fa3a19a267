/*
 * Counts down to a target time on the exam clock, using one-shot timers of one second. Each tick
 * works out the time left afresh, then either schedules the next tick and passes on the text, or
 * stops and reports the end. The first text comes a second after construction, so an owner that
 * needs one earlier has to format timeLeft() itself.
 */
#include "features/online_exam/presentation/exam_countdown.h"

#include "core/utils/date_time.h"

namespace zendor::online_exam {
namespace {

constexpr std::chrono::seconds kTick{1};

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString countdownText(std::chrono::milliseconds left)
{
    // 176709 seconds give 49 hours, 2945 - 2940 = 5 minutes and 9 seconds, so 49:05:09. Parts of a
    // second are cut off.
    const qint64 totalSeconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(left).count());
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - hours * 60;
    const qint64 seconds = totalSeconds % 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

ExamCountdown::ExamCountdown(const ExamClock& examClock, WidgetClock& widgetClock, std::optional<QString> target,
                             Hooks hooks)
    : examClock_(examClock), widgetClock_(widgetClock), target_(parseLocalDateTime(target)), hooks_(std::move(hooks))
{
    scheduleTick();
}

std::chrono::milliseconds ExamCountdown::timeLeft() const
{
    // Without a target nothing is left, so the first tick reports the end.
    if (!target_)
        return std::chrono::milliseconds::zero();
    return durationBetween(*target_, examClock_.now());
}

void ExamCountdown::scheduleTick()
{
    timer_ = widgetClock_.startOneShot(kTick, [this] { onTick(); });
}

void ExamCountdown::onTick()
{
    // A hook may end the countdown (its owner drops it): each runs from a copy, last.
    const std::chrono::milliseconds left = timeLeft();
    // 900 ms left is zero whole seconds and ends the countdown; 1000 ms still shows 00:00:01.
    if (std::chrono::duration_cast<std::chrono::seconds>(left).count() <= 0) {
        // Cleared before the hook, so isRunning() is already false when timeIsUp runs.
        timer_.reset();
        if (const auto timeIsUp = hooks_.timeIsUp)
            timeIsUp();
        return;
    }
    // Scheduled before the hook, because this object may be gone once the hook returns.
    scheduleTick();
    if (const auto tick = hooks_.tick)
        tick(countdownText(left));
}

} // namespace zendor::online_exam
