#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace zendor::online_exam {

// The time the exam windows are measured against: the device clock, corrected by how far it
// is off the server's once a server-time reading has told that.
class ExamClock {
public:
    using DeviceClock = std::function<QDateTime()>;

    explicit ExamClock(DeviceClock deviceClock = &QDateTime::currentDateTime);

    [[nodiscard]] QDateTime now() const;
    // The device's wall clock alone; it goes on across a suspend where a monotonic clock stops.
    [[nodiscard]] QDateTime deviceNow() const { return deviceClock_(); }
    // Server time minus device time.
    void setServerOffset(std::chrono::milliseconds offset);
    // A server reading taken now sets the offset.
    void setServerTime(const QDateTime& serverNow);
    [[nodiscard]] std::optional<std::chrono::milliseconds> serverOffset() const { return offset_; }
    // Runs `hook` after each server reading, once the clock is corrected.
    void onServerReading(std::function<void()> hook) { readingHooks_.push_back(std::move(hook)); }

private:
    DeviceClock deviceClock_;
    std::optional<std::chrono::milliseconds> offset_;
    std::vector<std::function<void()>> readingHooks_;
};

// Strictly after the start and before the end; without a readable start only the end counts,
// and an exam without a readable end never runs.
bool isExamRunning(const std::optional<QString>& startTime, const std::optional<QString>& endTime,
                   const QDateTime& now);

// The end has passed (or is unknown): the exam can no longer be opened.
bool hasExamEnded(const std::optional<QString>& endTime, const QDateTime& now);

} // namespace zendor::online_exam
