#pragma once

#include "core/storage/app_preferences.h"
#include "features/online_exam/domain/exam_clock.h"

#include <QDateTime>

#include <functional>

namespace zendor::online_exam {

// Whether the signed-in account's kept answers belong to an online exam that is still running
// (another account's never count). The account's answers of exams that have ended are deleted
// unsent on the way: nothing sends them later.
class UnfinishedOnlineExamChecker {
public:
    static constexpr std::chrono::seconds kMinimumTimeLeft{1};
    using CurrentTime = std::function<QDateTime()>;

    explicit UnfinishedOnlineExamChecker(AppPreferences& preferences, CurrentTime now = &QDateTime::currentDateTimeUtc);
    // Measured on the exam clock: the device's, corrected by the server once it was read.
    UnfinishedOnlineExamChecker(AppPreferences& preferences, const ExamClock& examClock);

    // Deletes the records that end less than a second from now (or name no readable end), then
    // true when records remain; false on any error.
    bool hasUnfinishedOnlineExam();

private:
    AppPreferences& preferences_;
    CurrentTime now_;
};

} // namespace zendor::online_exam
