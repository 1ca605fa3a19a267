#include "features/online_exam/data/unfinished_online_exam_checker.h"

#include "core/utils/date_time.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {

UnfinishedOnlineExamChecker::UnfinishedOnlineExamChecker(AppPreferences& preferences, CurrentTime now)
    : preferences_(preferences), now_(std::move(now))
{
}

UnfinishedOnlineExamChecker::UnfinishedOnlineExamChecker(AppPreferences& preferences, const ExamClock& examClock)
    : UnfinishedOnlineExamChecker(preferences, [&examClock] { return examClock.now(); })
{
}

bool UnfinishedOnlineExamChecker::hasUnfinishedOnlineExam()
{
    try {
        PendingOnlineExamAnswers kept(preferences_);
        const std::optional<QString> owner = kept.signedInAccount();
        const QDateTime now = now_();
        for (const OnlineExamTempAnswer& record : kept.keptBy(owner)) {
            if (timeUntil(record.endTime, now) < kMinimumTimeLeft) {
                qCInfo(lcOnlineExam) << "The kept answers of ended exam" << record.examId.value_or(-1)
                                     << "are deleted unsent";
                kept.remove(record, owner);
            }
        }
        return !kept.keptBy(owner).empty();
    } catch (const std::exception& error) {
        qCWarning(lcOnlineExam) << "The unfinished-exam check failed:" << error.what();
        return false;
    }
}

} // namespace zendor::online_exam
