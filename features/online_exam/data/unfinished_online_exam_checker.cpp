#include "features/online_exam/data/unfinished_online_exam_checker.h"

#include "core/utils/date_time.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/online_exam_log.h"

#include <algorithm>

namespace zendor::online_exam {

UnfinishedOnlineExamChecker::UnfinishedOnlineExamChecker(AppPreferences& preferences, CurrentTime now)
    : preferences_(preferences), now_(std::move(now))
{
}

UnfinishedOnlineExamChecker::UnfinishedOnlineExamChecker(AppPreferences& preferences, const ExamClock& examClock)
    : UnfinishedOnlineExamChecker(preferences, [&examClock] { return examClock.now(); })
{
}

bool UnfinishedOnlineExamChecker::hasUnfinishedOnlineExam() const
{
    try {
        PendingOnlineExamAnswers kept(preferences_);
        const std::vector<OnlineExamTempAnswer> records = kept.keptBy(kept.signedInAccount());
        if (records.empty())
            return false;
        const QDateTime now = now_();
        return std::ranges::any_of(records, [&now](const OnlineExamTempAnswer& record) {
            return timeUntil(record.endTime, now) >= kMinimumTimeLeft;
        });
    } catch (const std::exception& error) {
        qCWarning(lcOnlineExam) << "The unfinished-exam check failed:" << error.what();
        return false;
    }
}

} // namespace zendor::online_exam
