/*
 * Keeps one sitting of an exam going behind its page: it records the chosen options, stores a copy
 * of them on the device, counts down to the end time and sends the answers. Results leave as
 * emitted states, and the status of a state tells listeners which part has changed. A server
 * reading sets the exam clock and starts the countdown, which re-arms a one-shot tick against the
 * monotonic clock until the time is over or the countdown is cancelled. Waiting saves hold just
 * the exam's id, so the answers written are those in the state when the save runs.
 */
#include "features/online_exam/presentation/online_exam_start_controller.h"

#include "core/app/controller_request.h"
#include "core/base/detached_task.h"
#include "core/utils/date_time.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/online_exam_log.h"
#include "features/online_exam/presentation/exam_countdown.h"

#include <algorithm>

namespace zendor::online_exam {
namespace {

using std::chrono::milliseconds;

// A countdown that would start with less than this goes straight to timeIsUp.
constexpr milliseconds kOneSecond{1000};

} // namespace

QString formatRemainingTime(milliseconds left)
{
    return countdownText(left);
}

std::vector<qint64> questionIdsOf(const std::optional<ExamQuestions>& questions)
{
    std::vector<qint64> ids;
    // value_or returns a temporary list that lives as long as the loop; without questions the loop
    // runs over an empty one.
    for (const question_bank::TestItemEntity& question : questions.value_or(ExamQuestions{})) {
        if (question.id)
            ids.push_back(*question.id);
    }
    return ids;
}

Json examAnswerList(const model::ImmutableMap<qint64, qint64>& answers, const std::optional<ExamQuestions>& questions)
{
    return examAnswerList(OnlineExamAnswers(answers.begin(), answers.end()), questionIdsOf(questions));
}

OnlineExamStartController::OnlineExamStartController(SubmitOnlineExamAnswersUseCase& submitAnswers,
                                                     GetServerTimeUseCase& getServerTime, ExamClock& examClock,
                                                     PendingOnlineExamAnswers& pendingAnswers, WidgetClock& clock)
    : Controller(OnlineExamStartState{}),
      submitAnswers_(submitAnswers),
      getServerTime_(getServerTime),
      examClock_(examClock),
      pendingAnswers_(pendingAnswers),
      owner_(pendingAnswers.signedInAccount()),
      clock_(clock)
{
}

// The flush needs the state, the owner and the waiting timers, so it has to run in this body,
// before the members are destroyed.
OnlineExamStartController::~OnlineExamStartController()
{
    cancelCountdown();
    flushSaves();
}

void OnlineExamStartController::emitStatus(OnlineExamStartStateStatus status)
{
    emitState(state().withChanges(model::change(&OnlineExamStartState::status, status)));
}

// The index is stored without a range check, and answerQuestion checks it when it is used. Null
// keeps the current question.
void OnlineExamStartController::showQuestion(std::optional<int> index)
{
    // Passing through initial makes goToQuestion a fresh change of status even when the last state
    // had that status and the same index.
    emitStatus(OnlineExamStartStateStatus::initial);
    emitState(state().withChanges(
        model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::goToQuestion),
        model::change(&OnlineExamStartState::questionIndex, index.value_or(state().questionIndex))));
}

// With answers {7:2, 9:1} and question 9 shown, option 1 leaves {7:2} and option 3 gives {7:2,
// 9:3}. On question 4, option 1 gives {7:2, 9:1, 4:1}.
void OnlineExamStartController::answerQuestion(const std::optional<ExamQuestions>& questions, qint64 option)
{
    if (!questions)
        return;
    const int index = state().questionIndex;
    // The negative case is tested before the cast, which would turn -1 into a huge unsigned
    // number. The answers stay as they were.
    if (index < 0 || static_cast<std::size_t>(index) >= questions->size()) {
        emitStatus(OnlineExamStartStateStatus::failure);
        return;
    }
    const std::optional<qint64> id = (*questions)[static_cast<std::size_t>(index)].id;
    if (!id)
        return;
    // The edit is made on a copied list, from which a new map is built. A changed option keeps its
    // entry's place, so the last entry is the question most recently added, which
    // restoreSavedAnswers relies on.
    std::vector<std::pair<qint64, qint64>> entries(state().answers.begin(), state().answers.end());
    const auto found = std::ranges::find(entries, *id, &std::pair<qint64, qint64>::first);
    if (found != entries.end() && found->second == option)
        entries.erase(found);
    else if (found != entries.end())
        found->second = option;
    else
        entries.emplace_back(*id, option);
    emitState(state().withChanges(
        model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::answer),
        model::change(&OnlineExamStartState::answers, model::ImmutableMap<qint64, qint64>(std::move(entries)))));
}

std::optional<int> OnlineExamStartController::restoreSavedAnswers(std::optional<qint64> examId,
                                                                  const std::optional<ExamQuestions>& questions)
{
    // Without this check a missing id would match a record that has none either, since two empty
    // optionals compare equal.
    if (!examId)
        return std::nullopt;
    const std::vector<OnlineExamTempAnswer> records = pendingAnswers_.keptBy(owner_);
    const auto record = std::ranges::find(records, examId, &OnlineExamTempAnswer::examId);
    if (record == records.end() || !record->answers)
        return std::nullopt;
    // Emitted before the question is looked up, so the answers come back even when there is no
    // question to move to and the result is empty.
    emitState(state().withChanges(
        model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::answer),
        model::change(&OnlineExamStartState::answers, model::ImmutableMap<qint64, qint64>(*record->answers))));
    if (!questions || record->answers->empty())
        return std::nullopt;
    // Entries (5,1), (8,3) give key 8; if question 8 is the third in the list, the result is index
    // 2.
    const qint64 lastKey = record->answers->back().first;
    const auto question =
        std::ranges::find(*questions, std::optional<qint64>(lastKey), &question_bank::TestItemEntity::id);
    if (question == questions->end())
        return std::nullopt;
    return static_cast<int>(std::distance(questions->begin(), question));
}

// A new call adds a timer and leaves the earlier ones running, so steady tapping cannot put saving
// off: calls at 0, 200 and 400 ms save at about 500, 700 and 900 ms.
void OnlineExamStartController::scheduleSave(std::optional<qint64> examId)
{
    std::erase_if(pendingSaves_, [](const auto& save) { return !save.first->isActive(); });
    pendingSaves_.emplace_back(clock_.startOneShot(kSaveDelay, [this, examId] { saveNow(examId); }), examId);
}

// Several waiting saves become one write, because they would all store the same current answers. A
// second call finds an empty list and does nothing, so both the page and the destructor may flush.
void OnlineExamStartController::flushSaves()
{
    // Whether a save is waiting, and for which exam, must be read before the list is cleared.
    const bool waiting = std::ranges::any_of(pendingSaves_, [](const auto& save) { return save.first->isActive(); });
    const std::optional<qint64> examId = pendingSaves_.empty() ? std::nullopt : pendingSaves_.back().second;
    pendingSaves_.clear();
    if (waiting)
        saveNow(examId);
}

// Flush waiting saves before calling this, as finishExam does; a save that runs afterwards would
// write the record back.
void OnlineExamStartController::removeKeptAnswers(std::optional<qint64> examId)
{
    pendingAnswers_.remove(OnlineExamTempAnswer{.examId = examId}, owner_);
}

void OnlineExamStartController::saveNow(std::optional<qint64> examId)
{
    if (!examId)
        return;
    OnlineExamTempAnswer record{.examId = examId,
                                .endTime = state().examEndTime,
                                .answers = OnlineExamAnswers(state().answers.begin(), state().answers.end())};
    // The save is tried first, so writing goes on after a failure and just the signal is held
    // back.
    if (pendingAnswers_.save(record, owner_) || saveFailureShown_)
        return;
    saveFailureShown_ = true;
    Q_EMIT saveFailed();
}

// The answers do not change here; leaving the answer status and returning to it is what reaches
// the listener that redraws the questions.
void OnlineExamStartController::redrawQuestions()
{
    emitStatus(OnlineExamStartStateStatus::initial);
    emitStatus(OnlineExamStartStateStatus::answer);
}

// Only the latest reading counts; the page may go, and its holder with it, while one is out.
GuardedTask<void> OnlineExamStartController::loadServerTime(std::optional<QString> endTime)
{
    auto request = statusRequest(
        *this, {.latest = &timeReading_},
        [this, endTime] {
            // The end time is put in the state so that a later tick can ask for a new reading with
            // it.
            emitState(state().withChanges(
                model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::loadingServerTime),
                model::change(&OnlineExamStartState::examEndTime, endTime)));
        },
        [this] { return getServerTime_.call(); },
        [this, endTime](const auto& answer) {
            // An answer that arrives without a time is handled like a failed request.
            const std::optional<QDateTime> serverNow = answer.data().data;
            if (!serverNow) {
                qCWarning(lcOnlineExam) << "The server's time cannot be read";
                keepCountingAfterFailedReading(endTime);
                return;
            }
            // From here the exam clock can stand in for the server, and hadReading_ allows
            // keepCountingAfterFailedReading to use it.
            examClock_.setServerTime(*serverNow);
            hadReading_ = true;
            const milliseconds left = timeUntil(endTime, *serverNow);
            emitStatus(OnlineExamStartStateStatus::loadedServerTime);
            startCountdown(left);
        },
        [this, endTime](const DataFailed& failure) {
            qCWarning(lcOnlineExam) << "The server's time could not be read:" << failure.what();
            keepCountingAfterFailedReading(endTime);
        });
    co_await std::move(request);
}

// Without this the exam would never time out after a refocus or a resume while offline.
void OnlineExamStartController::keepCountingAfterFailedReading(const std::optional<QString>& endTime)
{
    emitStatus(OnlineExamStartStateStatus::failedServerTime);
    // Before a first reading there is nothing to count from, and a running countdown that is not
    // stale is left alone. A stopped or stale one starts again from the exam clock.
    if (!hadReading_ || (countdownRunning() && !countdownStale_))
        return;
    qCInfo(lcOnlineExam) << "Counting on from the last server reading";
    startCountdown(timeUntil(endTime, examClock_.now()));
}

void OnlineExamStartController::startCountdown(milliseconds left)
{
    cancelCountdown();
    // With 900 ms left the exam ends at once, showing zero, and no tick is scheduled.
    if (left < kOneSecond) {
        emitState(state().withChanges(
            model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::timeIsUp),
            model::change(&OnlineExamStartState::time, std::optional(formatRemainingTime(milliseconds(0)))),
            model::change(&OnlineExamStartState::timeDuration, std::optional<qint64>(0))));
        return;
    }
    // Both clocks are read at the same moment, since wallClockJumped compares how far they have
    // moved from here.
    countdownLeft_ = left;
    countdownStart_ = clock_.now();
    countdownWallStart_ = examClock_.deviceNow();
    countdownStale_ = false;
    ticksDone_ = 0;
    emitState(
        state().withChanges(model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::timerTick),
                            model::change(&OnlineExamStartState::time, std::optional(formatRemainingTime(left))),
                            model::change(&OnlineExamStartState::timeDuration, std::optional<qint64>(left.count()))));
    scheduleTick();
}

void OnlineExamStartController::scheduleTick()
{
    // Due times are counted from the start, so a late tick does not delay the following ones. With
    // a start at 10000 ms and 2 ticks done, the next is due at 13000; at 12040 the wait is 960 ms.
    const milliseconds due = countdownStart_ + kTickPeriod * (ticksDone_ + 1);
    tickTimer_ = clock_.startOneShot(std::max(due - clock_.now(), milliseconds(0)), [this] { tick(); });
}

// Elapsed time since the reading, not counted ticks: a stalled loop or a sleeping machine
// shows the real time left.
void OnlineExamStartController::tick()
{
    const milliseconds elapsed = clock_.now() - countdownStart_;
    const milliseconds left = countdownLeft_ - elapsed;
    // Zero still counts as running: a 3000 ms countdown shows zero on its third tick and ends on
    // the fourth.
    if (left < milliseconds(0)) {
        cancelCountdown();
        emitState(state().withChanges(
            model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::timeIsUp),
            model::change(&OnlineExamStartState::time, std::optional(formatRemainingTime(milliseconds(0)))),
            model::change(&OnlineExamStartState::timeDuration, std::optional<qint64>(0))));
        return;
    }
    // Whole periods, so missed ticks are skipped: 4300 ms elapsed gives 4, and the next tick is
    // due at 5000.
    ticksDone_ = elapsed / kTickPeriod;
    // The flag is set before the request so that the following ticks do not ask again;
    // startCountdown clears it.
    if (!countdownStale_ && wallClockJumped()) {
        qCInfo(lcOnlineExam) << "The machine slept; reading the server's time again";
        countdownStale_ = true;
        startDetached(loadServerTime(state().examEndTime));
    }
    emitState(
        state().withChanges(model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::timerTick),
                            model::change(&OnlineExamStartState::time, std::optional(formatRemainingTime(left))),
                            model::change(&OnlineExamStartState::timeDuration, std::optional<qint64>(left.count()))));
    scheduleTick();
}

// steady_clock stops while the machine is suspended; the wall clock does not.
bool OnlineExamStartController::wallClockJumped() const
{
    // With 65000 ms on the wall clock and 3000 on the monotonic one, the gap of 62000 counts as a
    // sleep. A wall clock set back makes the gap smaller or negative and triggers nothing.
    const milliseconds wallElapsed(countdownWallStart_.msecsTo(examClock_.deviceNow()));
    return wallElapsed - (clock_.now() - countdownStart_) > kSuspendJump;
}

void OnlineExamStartController::cancelCountdown()
{
    // An empty timer is also what countdownRunning reports as stopped.
    tickTimer_.reset();
}

GuardedTask<void> OnlineExamStartController::submitAnswers(qint64 examId, std::optional<ExamQuestions> questions)
{
    auto request = statusRequest(
        *this, {.running = &submitting_}, [this] { emitStatus(OnlineExamStartStateStatus::loadingSubmit); },
        [this, examId, questions = std::move(questions)] {
            // The answers are read from the state when the request is made, while the questions
            // travel inside the callable.
            OnlineExamSubmitAnswerParams params{.examId = examId,
                                                .answerList = examAnswerList(state().answers, questions)};
            return submitAnswers_.call(params);
        },
        [this](const auto&) { emitStatus(OnlineExamStartStateStatus::loadedSubmit); },
        [this](const DataFailed& failure) {
            qCWarning(lcOnlineExam) << "The answers could not be sent:" << failure.what();
            auto next = state().withChanges(
                model::change(&OnlineExamStartState::status, OnlineExamStartStateStatus::failedSubmit));
            // The page reads this error to tell an exam already submitted, or closed, from a
            // failure worth a resend.
            if (isRefusedWith400(failure))
                next.error = failure;
            emitState(std::move(next));
        });
    co_await std::move(request);
}

} // namespace zendor::online_exam

#include "moc_online_exam_start_controller.cpp"
