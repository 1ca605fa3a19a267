#pragma once

#include "core/storage/app_preferences.h"
#include "features/online_exam/domain/exam_clock.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace zendor::online_exam {

// Whether the signed-in account's kept answers belong to an online exam that is still running
// (another account's never count). The account's answers of exams that have ended are deleted
// unsent on the way: nothing sends them later. Deleting unsent answers needs a clock to trust:
// an exam has ended when the server-corrected time says so; while no server reading has
// corrected the device clock (offline at start, or before the first reading) only an end so
// far past that no clock error explains it counts, and every other record is kept as running.
class UnfinishedOnlineExamChecker {
public:
    static constexpr std::chrono::seconds kMinimumTimeLeft{1};
    // How far an uncorrected device clock may plausibly be off.
    static constexpr std::chrono::hours kUntrustedClockMargin{24};
    using CurrentTime = std::function<QDateTime()>;

    // `now` is trusted as the server's time.
    explicit UnfinishedOnlineExamChecker(AppPreferences& preferences, CurrentTime now = &QDateTime::currentDateTimeUtc);
    // Measured on the exam clock: trusted once a server reading has corrected it.
    UnfinishedOnlineExamChecker(AppPreferences& preferences, const ExamClock& examClock);

    // Deletes the records that have ended (above), then true when records remain; false on
    // any error.
    bool hasUnfinishedOnlineExam();
    // The deletion alone.
    void deleteEndedExams();

private:
    [[nodiscard]] bool hasEnded(const std::optional<QString>& endTime) const;

    AppPreferences& preferences_;
    // None while no server reading corrects the clock.
    std::function<std::optional<QDateTime>()> trustedNow_;
    CurrentTime deviceNow_;
};

// After each server reading of `clock`, the kept answers of exams that reading shows ended are
// deleted, except while an exam page is open: its own submission may still need them.
void deleteEndedExamsAtEachServerReading(ExamClock& clock, std::shared_ptr<AppPreferences> preferences);

} // namespace zendor::online_exam
