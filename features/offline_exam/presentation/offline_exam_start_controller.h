#pragma once

#include "core/base/state_holder.h"
#include "core/base/widget_clock.h"
#include "features/offline_exam/api/data/offline_exam_records.h"
#include "features/offline_exam/presentation/offline_exam_start_state.h"

#include <memory>

namespace zendor::offline_exam {

// The exam page's state holder: the numbered questions, the answers and the clock. Every
// operation catches its own errors and emits `failure` with the fields unchanged.
class OfflineExamStartController : public Controller<OfflineExamStartState> {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kTickPeriod{1};

    explicit OfflineExamStartController(WidgetClock& clock = WidgetClock::system());
    ~OfflineExamStartController() override;

    // "i+1. " before each text, option ids 1..4; an item without its row loads nothing.
    void loadOfflineExamQuestions(const std::optional<OfflineExamItems>& testItems);
    // Down from minutes × 60 for a timed exam, up from 0 without a limit.
    void startOfflineExamTimer(std::optional<qint64> definedDurationMinutes);
    // Sets the option for the current question; the option already chosen clears it.
    void answerOfflineExamQuestion(qint64 option);
    void showOfflineExamQuestion(int index);

    void stopTimer();
    bool timerRunning() const { return timer_ != nullptr; }
    // Seconds left (timed) or spent (untimed).
    qint64 secondCounter() const { return secondCounter_; }
    // The answers in the order scoring takes them.
    OfflineExamAnswers answersForScoring() const;

private:
    void tick();
    void scheduleTick();
    void emitTick();
    void fail();

    WidgetClock& clock_;
    std::unique_ptr<WidgetTimer> timer_;
    bool timed_ = false;
    qint64 secondCounter_ = 0;
};

// The exam item numbered for the exam page: "n. " before its text and option ids 1..4.
question_bank::TestItemEntity numberedExamQuestion(std::size_t index, question_bank::TestItemEntity question);

} // namespace zendor::offline_exam
