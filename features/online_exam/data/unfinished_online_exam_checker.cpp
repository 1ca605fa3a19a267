/*
 * Decides from the signed-in account's kept records whether an exam is still open to return to,
 * dropping the ended ones first. Two time sources drive the decision: a trusted one that may be
 * empty, and the device clock as a cautious fallback. The check and the server-reading hook share
 * the same deletion.
 */
#include "features/online_exam/data/unfinished_online_exam_checker.h"

#include "core/utils/date_time.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {

// The wrapped clock always yields a value, so hasEnded never reaches its 24-hour fallback on this
// path.
UnfinishedOnlineExamChecker::UnfinishedOnlineExamChecker(AppPreferences& preferences, CurrentTime now)
    : preferences_(preferences), trustedNow_([now] { return std::optional(now()); }), deviceNow_(now)
{
}

// Both functions hold the clock by reference, so it must outlive the checker.
UnfinishedOnlineExamChecker::UnfinishedOnlineExamChecker(AppPreferences& preferences, const ExamClock& examClock)
    : preferences_(preferences),
      trustedNow_([&examClock]() -> std::optional<QDateTime> {
          if (!examClock.serverOffset())
              return std::nullopt;
          return examClock.now();
      }),
      deviceNow_([&examClock] { return examClock.deviceNow(); })
{
}

bool UnfinishedOnlineExamChecker::hasEnded(const std::optional<QString>& endTime) const
{
    const std::optional<QDateTime> end = parseLocalDateTime(endTime);
    if (!end)
        return true; // an exam without a readable end never runs
    // With an end at 12:00:00 and a time of 11:59:59.5, half a second is left, less than the
    // minimum, so the exam counts as ended.
    if (const std::optional<QDateTime> now = trustedNow_())
        return timeUntil(endTime, *now) < kMinimumTimeLeft;
    return end->addSecs(std::chrono::seconds(kUntrustedClockMargin).count()) < deviceNow_();
}

void UnfinishedOnlineExamChecker::deleteEndedExams()
{
    PendingOnlineExamAnswers kept(preferences_);
    const std::optional<QString> owner = kept.signedInAccount();
    // Must come before keptBy, which would otherwise miss the records adopted here.
    kept.adoptUnowned(owner);
    // keptBy returns its own vector, so removing stored records inside the loop doesn't disturb
    // the iteration.
    for (const OnlineExamTempAnswer& record : kept.keptBy(owner)) {
        if (hasEnded(record.endTime)) {
            qCInfo(lcOnlineExam) << "The kept answers of ended exam" << record.examId.value_or(-1)
                                 << "are deleted unsent";
            kept.remove(record, owner);
        }
    }
}

bool UnfinishedOnlineExamChecker::hasUnfinishedOnlineExam()
{
    try {
        deleteEndedExams();
        PendingOnlineExamAnswers kept(preferences_);
        return !kept.keptBy(kept.signedInAccount()).empty();
    } catch (const std::exception& error) {
        qCWarning(lcOnlineExam) << "The unfinished-exam check failed:" << error.what();
        return false;
    }
}

void deleteEndedExamsAtEachServerReading(ExamClock& clock, std::shared_ptr<AppPreferences> preferences)
{
    // The hook lives in the clock, so the clock outlives it.
    clock.onServerReading([&clock, preferences = std::move(preferences)] {
        if (isOnlineExamPageOpen())
            return;
        try {
            // An exception let out of here would leave the clock's hook loop and keep later hooks
            // from running.
            UnfinishedOnlineExamChecker(*preferences, clock).deleteEndedExams();
        } catch (const std::exception& error) {
            qCWarning(lcOnlineExam) << "The kept answers of ended exams could not be deleted:" << error.what();
        }
    });
}

} // namespace zendor::online_exam
