/*
 * Keeps the state of a running exam and publishes each change as a copied state with a new status,
 * which tells listeners what kind of change it was. Loading numbers the questions, the clock
 * re-arms a one-shot timer after every tick, and answers are kept as pairs of question id and
 * option number. Answering works on the question at the state's current index, so that index has
 * to be set first. The counter survives stopping the timer and can still be read for scoring.
 */
#include "features/offline_exam/presentation/offline_exam_start_controller.h"

#include "features/offline_exam/data/offline_exam_scoring.h"
#include "features/offline_exam/offline_exam_log.h"

#include <exception>

// g++ 12 at -O2 takes the empty optional list of a moved state for uninitialised (a false
// positive inside std::optional's destructor).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace zendor::offline_exam {
namespace {

std::optional<question_bank::QuestionContent> withId(std::optional<question_bank::QuestionContent> content, qint64 id)
{
    if (content)
        content->id = id;
    return content;
}

} // namespace

question_bank::TestItemEntity numberedExamQuestion(std::size_t index, question_bank::TestItemEntity question)
{
    // The index is 0-based and the shown number 1-based: index 0 gives "1. ". A question without
    // text still gets its number.
    question.questionText =
        QString::number(index + 1) + QStringLiteral(". ") + question.questionText.value_or(QString());
    // The question view reports an option's id: here its number, which the answers keep.
    question.option1 = withId(question.option1, 1);
    question.option2 = withId(question.option2, 2);
    question.option3 = withId(question.option3, 3);
    question.option4 = withId(question.option4, 4);
    if (question.options) {
        // The list is immutable, so its options are copied into a vector, given ids from 1 by
        // position, and put back as a new list.
        std::vector<question_bank::QuestionContent> options(question.options->begin(), question.options->end());
        for (std::size_t i = 0; i < options.size(); ++i)
            options[i].id = qint64(i + 1);
        question.options = model::ImmutableList<question_bank::QuestionContent>(std::move(options));
    }
    return question;
}

OfflineExamStartController::OfflineExamStartController(WidgetClock& clock)
    : Controller(OfflineExamStartState{}), clock_(clock)
{
    // A closed holder must not go on ticking, so the pending timer is dropped when it closes.
    connect(this, &StateHolderBase::closed, this, [this] { stopTimer(); });
}

OfflineExamStartController::~OfflineExamStartController() = default;

void OfflineExamStartController::loadOfflineExamQuestions(const std::optional<OfflineExamItems>& testItems)
{
    try {
        OfflineExamStartState next = state();
        next.status = OfflineExamStartStateStatus::loadData;
        // No list at all is not a failure: the state is emitted with its items cleared.
        if (!testItems) {
            next.items.reset();
            emitState(std::move(next));
            return;
        }
        std::vector<question_bank::TestItemEntity> numbered;
        numbered.reserve(testItems->size());
        for (std::size_t i = 0; i < testItems->size(); ++i) {
            const auto& entry = testItems->at(i);
            if (!entry || !entry->item) {
                qCWarning(lcOfflineExam) << "exam item" << i << "has no question";
                // Nothing has been emitted yet, so the questions loaded earlier stay in the state
                // when one entry is unusable.
                fail();
                return;
            }
            numbered.push_back(numberedExamQuestion(i, *entry->question()));
        }
        next.items = model::ImmutableList<question_bank::TestItemEntity>(std::move(numbered));
        emitState(std::move(next));
    } catch (const std::exception& error) {
        qCWarning(lcOfflineExam) << "loading the exam questions failed:" << error.what();
        fail();
    }
}

void OfflineExamStartController::startOfflineExamTimer(std::optional<qint64> definedDurationMinutes)
{
    try {
        stopTimer();
        timed_ = definedDurationMinutes.has_value();
        // 90 minutes become 5400 seconds. A negative limit is raised to 0, which makes the first
        // tick report that time is up.
        secondCounter_ = timed_ ? std::max<qint64>(0, *definedDurationMinutes) * 60 : 0;
        // Shows the starting time at once instead of after the first second.
        emitTick();
        scheduleTick();
    } catch (const std::exception& error) {
        qCWarning(lcOfflineExam) << "starting the exam clock failed:" << error.what();
        fail();
    }
}

void OfflineExamStartController::scheduleTick()
{
    timer_ = clock_.startOneShot(kTickPeriod, [this] { tick(); });
}

void OfflineExamStartController::tick()
{
    // Checked before counting, so zero is shown for a full period first: a 1-minute exam reaches 0
    // on tick 60 and reports the end on tick 61. An exam without a limit does not enter this
    // branch.
    if (timed_ && secondCounter_ < 1) {
        stopTimer();
        OfflineExamStartState next = state();
        next.status = OfflineExamStartStateStatus::timeIsUp;
        emitState(std::move(next));
        return;
    }
    secondCounter_ += timed_ ? -1 : 1;
    emitTick();
    scheduleTick();
}

void OfflineExamStartController::emitTick()
{
    OfflineExamStartState next = state();
    next.status = OfflineExamStartStateStatus::timerTick;
    next.time = formatOfflineExamTime(secondCounter_);
    next.timeDuration = secondCounter_;
    emitState(std::move(next));
}

void OfflineExamStartController::stopTimer()
{
    // Released outside its own callback's frame is fine: a fired one-shot timer is done.
    timer_.reset();
}

void OfflineExamStartController::answerOfflineExamQuestion(qint64 option)
{
    const OfflineExamStartState& current = state();
    if (!current.items || current.questionIndex < 0 ||
        static_cast<std::size_t>(current.questionIndex) >= current.items->size())
        return;
    const std::optional<qint64> id = current.items->at(static_cast<std::size_t>(current.questionIndex)).id;
    if (!id)
        return;
    // Works on a copy, as the state's map is immutable and replaced whole.
    std::vector<std::pair<qint64, qint64>> answers(current.answers.begin(), current.answers.end());
    const auto chosen =
        std::find_if(answers.begin(), answers.end(), [&](const auto& entry) { return entry.first == *id; });
    // With option 3 stored, tapping 3 removes the answer and tapping 2 overwrites it in place. A
    // new answer goes to the end, so the order is that of first answering, and an answer cleared
    // and given again moves last.
    if (chosen != answers.end() && chosen->second == option)
        answers.erase(chosen);
    else if (chosen != answers.end())
        chosen->second = option;
    else
        answers.emplace_back(*id, option);
    OfflineExamStartState next = current;
    next.status = OfflineExamStartStateStatus::answer;
    next.answers = model::ImmutableMap<qint64, qint64>(std::move(answers));
    emitState(std::move(next));
}

void OfflineExamStartController::showOfflineExamQuestion(int index)
{
    OfflineExamStartState next = state();
    next.status = OfflineExamStartStateStatus::goToQuestion;
    // The index is stored unchecked; answering tests its range before using it.
    next.questionIndex = index;
    emitState(std::move(next));
}

OfflineExamAnswers OfflineExamStartController::answersForScoring() const
{
    return OfflineExamAnswers(state().answers.begin(), state().answers.end());
}

void OfflineExamStartController::fail()
{
    OfflineExamStartState next = state();
    next.status = OfflineExamStartStateStatus::failure;
    emitState(std::move(next));
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_start_controller.cpp"
