#pragma once

#include "core/app/controller_request.h"
#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/base/widget_clock.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/domain/online_exam_submission.h"
#include "features/online_exam/domain/online_exam_use_cases.h"
#include "features/online_exam/presentation/online_exam_start_state.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <memory>
#include <vector>

namespace zendor::online_exam {

class PendingOnlineExamAnswers;

using ExamQuestions = std::vector<question_bank::TestItemEntity>;

// The exam page's state holder: the answers, their kept copy on the device, the clock on the
// server's time and the one submission. Closing it cancels the countdown and writes a save
// that is still waiting. The kept copy is the record of the account signed in when the holder
// was made: it restores only that account's record and saves as that account's, even after a
// logout (a save that runs while the page closes).
class OnlineExamStartController : public Controller<OnlineExamStartState> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTickPeriod{1000};
    static constexpr std::chrono::milliseconds kSaveDelay{500};
    // The wall clock ahead of the monotonic one by more than this: the machine slept.
    static constexpr std::chrono::milliseconds kSuspendJump{5000};

    OnlineExamStartController(SubmitOnlineExamAnswersUseCase& submitAnswers, GetServerTimeUseCase& getServerTime,
                              ExamClock& examClock, PendingOnlineExamAnswers& pendingAnswers,
                              WidgetClock& clock = WidgetClock::system());
    ~OnlineExamStartController() override;

    void showQuestion(std::optional<int> index);
    // The option already chosen clears the answer; a new question goes to the end of the map.
    void answerQuestion(const std::optional<ExamQuestions>& questions, qint64 option);
    // The owner's kept answers of the exam; gives the page the question to move to (the last key's).
    std::optional<int> restoreSavedAnswers(std::optional<qint64> examId, const std::optional<ExamQuestions>& questions);
    // Keeps the answers on the device kSaveDelay from now, with the map of that moment.
    void scheduleSave(std::optional<qint64> examId);
    // Runs the waiting saves at once.
    void flushSaves();
    // Removes the owner's kept record of the exam (the exam is finished).
    void removeKeptAnswers(std::optional<qint64> examId);

    // Of overlapping readings only the latest one starts a countdown. A failed reading keeps
    // the countdown on the last good one (started again on the exam clock when it had stopped).
    GuardedTask<void> loadServerTime(std::optional<QString> endTime);
    void startCountdown(std::chrono::milliseconds left);
    void cancelCountdown();
    [[nodiscard]] bool countdownRunning() const { return tickTimer_ != nullptr; }

    // Answered entries in map order, then the unanswered questions with null, in question order.
    GuardedTask<void> submitAnswers(qint64 examId, std::optional<ExamQuestions> questions);
    [[nodiscard]] bool isSubmitting() const { return submitting_; }

    // Redraws the questions (after the settings changed the font or the image size).
    void redrawQuestions();

Q_SIGNALS:
    // A kept copy of the answers could not be written; sent once per page.
    void saveFailed();

private:
    void emitStatus(OnlineExamStartStateStatus status);
    void scheduleTick();
    void tick();
    [[nodiscard]] bool wallClockJumped() const;
    void keepCountingAfterFailedReading(const std::optional<QString>& endTime);
    void saveNow(std::optional<qint64> examId);

    SubmitOnlineExamAnswersUseCase& submitAnswers_;
    GetServerTimeUseCase& getServerTime_;
    ExamClock& examClock_;
    PendingOnlineExamAnswers& pendingAnswers_;
    // The account whose answers these are, fixed when the holder is made.
    const std::optional<QString> owner_;
    WidgetClock& clock_;
    std::unique_ptr<WidgetTimer> tickTimer_;
    // The countdown measures monotonic time from the server reading.
    std::chrono::milliseconds countdownLeft_{0};
    std::chrono::milliseconds countdownStart_{0};
    std::int64_t ticksDone_ = 0;
    // The device's wall clock when the countdown started: running ahead of the monotonic clock,
    // it tells that the machine was suspended.
    QDateTime countdownWallStart_;
    // The monotonic countdown missed a suspend and no reading has corrected it yet.
    bool countdownStale_ = false;
    bool hadReading_ = false;
    LatestRequest timeReading_;
    bool submitting_ = false;
    bool saveFailureShown_ = false;
    std::vector<std::pair<std::unique_ptr<WidgetTimer>, std::optional<qint64>>> pendingSaves_;
};

// "HH:MM:SS" with unbounded hours; fractions of a second are dropped.
QString formatRemainingTime(std::chrono::milliseconds left);

// The ids of the questions that have one, in order.
std::vector<qint64> questionIdsOf(const std::optional<ExamQuestions>& questions);

// The list sent to the server, as described on submitAnswers.
Json examAnswerList(const model::ImmutableMap<qint64, qint64>& answers, const std::optional<ExamQuestions>& questions);

} // namespace zendor::online_exam
