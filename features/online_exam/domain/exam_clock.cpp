/*
 * Corrects the device clock by a stored offset and compares exam windows with a given time. The
 * offset is applied on each call of now(), so the corrected time moves on with the device clock
 * between readings.
 */
#include "features/online_exam/domain/exam_clock.h"

#include "core/utils/date_time.h"

namespace zendor::online_exam {

ExamClock::ExamClock(DeviceClock deviceClock) : deviceClock_(std::move(deviceClock))
{
}

QDateTime ExamClock::now() const
{
    const QDateTime device = deviceClock_();
    return offset_ ? device.addMSecs(offset_->count()) : device;
}

void ExamClock::setServerOffset(std::chrono::milliseconds offset)
{
    offset_ = offset;
    // Hooks run synchronously in the order they were added; one that adds another would invalidate
    // this loop.
    for (const std::function<void()>& hook : readingHooks_)
        hook();
}

void ExamClock::setServerTime(const QDateTime& serverNow)
{
    // Device 10:00:00 and server 10:00:05 give an offset of +5000 ms.
    setServerOffset(std::chrono::milliseconds(deviceClock_().msecsTo(serverNow)));
}

bool isExamRunning(const std::optional<QString>& startTime, const std::optional<QString>& endTime, const QDateTime& now)
{
    // A missing start is a window that is already open; a missing end one that never was.
    const std::optional<QDateTime> start = parseLocalDateTime(startTime);
    const std::optional<QDateTime> end = parseLocalDateTime(endTime);
    return (!start || now > *start) && end && now < *end;
}

bool hasExamEnded(const std::optional<QString>& endTime, const QDateTime& now)
{
    const std::optional<QDateTime> end = parseLocalDateTime(endTime);
    // At the exact end this is false, and so is isExamRunning.
    return !end || *end < now;
}

} // namespace zendor::online_exam
