/*
 * Runs the exam screen: it connects the question player, the clock and the dialogs to the
 * controller and hands the scored result to the result page. User actions go to the controller,
 * and its states come back through listeners chosen by status, which update the matching region.
 * The end and time-up dialogs both lead to finish(), which scores the exam and replaces this page,
 * while the app bar's back action asks before cancelling. The result object is shared and filled
 * in place, so the next page receives the same object this one was opened with.
 */
#include "features/offline_exam/presentation/offline_exam_start_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/dialog_route.h"
#include "core/widget/overlay_host.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/presentation/exam_clock_pill.h"
#include "features/offline_exam/api/presentation/exam_dialogs.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/data/offline_exam_scoring.h"
#include "features/offline_exam/offline_exam_log.h"
#include "features/question_bank/api/presentation/question_player.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"

#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

const QString kWarningTitle = QStringLiteral("اخطار");
const QString kEndMessage = QStringLiteral("آیا برای پایان آزمون مطمئن هستید؟");
const QString kTimeUpMessage = QStringLiteral("زمان آزمون شما به پایان رسید");
const QString kCancelMessage = QStringLiteral("آیا برای لغو آزمون مطمئن هستید؟");

std::optional<OfflineExamItems> itemsOf(const OfflineExamResultPtr& result)
{
    return result ? result->testItems : std::nullopt;
}

} // namespace

QString examQuestionTitle(const OfflineExamResultModel* result, const OfflineExamStartState& state)
{
    if (!result || !result->testItems || !state.items || state.questionIndex < 0 ||
        static_cast<std::size_t>(state.questionIndex) >= state.items->size())
        return {};
    // The entry is looked up by question id instead of by index, so the title follows the question
    // itself.
    const std::optional<qint64> id = state.items->at(static_cast<std::size_t>(state.questionIndex)).id;
    for (const auto& entry : *result->testItems) {
        if (entry && entry->item && entry->item->id == id)
            return entry->courseName.value_or(QString()) + QStringLiteral(" - ") +
                   entry->testPackageName.value_or(QString());
    }
    return {};
}

OfflineExamStartPage::OfflineExamStartPage(std::shared_ptr<OfflineExamStartController> controller,
                                           std::optional<OfflineExamResultPtr> result, OfflineExamPageServices services)
    : controller_(std::move(controller)), result_(result.value_or(nullptr)), services_(services.completed())
{
    setObjectName(QStringLiteral("offlineExamStartPage"));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->setSpacing(Spacing::none);
    title_ = new TextLabel(QString(), [](const AppTextStyles& s) { return s.px15; });
    title_->setObjectName(QStringLiteral("examTitle"));
    endButton_ = new question_bank::ViewerTextButton(kEndExamText, [this] { openEndDialog(); });
    endButton_->setAccessibleName(kEndExamText);
    page->addWidget(
        new CustomAppBar({.title = title_, .action = endButton_, .onBack = [this] { openCancelDialog(); }}, this));

    // The pill is told whether the exam has a limit, the same condition that makes the controller
    // count down.
    clock_ = new ExamClockPill(result_ && result_->definedDuration.has_value());
    player_ = new question_bank::QuestionPlayer(
        {.services = {*services_.preferences, *services_.imageCache}, .clock = *services_.clock, .header = clock_},
        this);
    page->addWidget(player_, 1);
    // Swiping to a page updates the controller's index, whose goToQuestion state then refreshes
    // the title and bar.
    connect(player_, &question_bank::QuestionPlayer::pageChanged, this,
            [this](int index) { controller_->showOfflineExamQuestion(index); });

    // Each region follows only the changes that concern it: a tick never rebuilds the questions.
    controller_->listenWhen(this, whenStatus(OfflineExamStartStateStatus::timerTick),
                            [this](const auto& state) { syncClock(state); });
    controller_->listenWhen(this,
                            whenStatus(OfflineExamStartStateStatus::loadData, OfflineExamStartStateStatus::answer),
                            [this](const auto& state) { syncQuestions(state); });
    controller_->listenWhen(
        this, whenStatus(OfflineExamStartStateStatus::goToQuestion, OfflineExamStartStateStatus::loadData),
        [this](const auto& state) { syncTitleAndBar(state); });
    controller_->listenWhen(this, whenStatus(OfflineExamStartStateStatus::timeIsUp),
                            [this](const auto&) { openTimeUpDialog(); });

    // Fills the title and bar from the controller's starting state, before any question is loaded.
    syncTitleAndBar(controller_->state());
    // Loading and starting the clock come after the listeners are registered, so the states they
    // emit reach this page.
    controller_->loadOfflineExamQuestions(itemsOf(result_));
    // Without a result there is no limit, and the clock counts up from 0.
    controller_->startOfflineExamTimer(result_ ? result_->definedDuration : std::nullopt);
}

OfflineExamStartPage::~OfflineExamStartPage() = default;

void OfflineExamStartPage::syncClock(const OfflineExamStartState& state)
{
    clock_->setTime(state.time, state.timeDuration);
}

void OfflineExamStartPage::syncQuestions(const OfflineExamStartState& state)
{
    // The callback below reads this member copy when it is asked for a page, at which point the
    // state passed in here may be gone. An answer replaces the copy, so the marked options follow
    // it.
    shown_ = state;
    // Without items the count is 0, so there is no index for which the callback could read the
    // missing list.
    player_->showQuestions({.identity = state.items ? &state.items->toVector() : nullptr,
                            .count = state.items ? static_cast<int>(state.items->size()) : 0},
                           [this](int index) {
                               return examQuestionInputs(shown_.items->at(static_cast<std::size_t>(index)),
                                                         shown_.answers, true,
                                                         [this, index](qint64 option) { chooseOption(index, option); });
                           });
}

void OfflineExamStartPage::chooseOption(int pageIndex, qint64 option)
{
    // A tap lands on the question of its own page, even while the pager is still moving.
    if (controller_->state().questionIndex != pageIndex)
        controller_->showOfflineExamQuestion(pageIndex);
    // Must come after the index is corrected, because the controller answers whichever question is
    // current. If page 4 is tapped while the state is still at 3, the reverse order would store
    // the option for question 3.
    controller_->answerOfflineExamQuestion(option);
}

void OfflineExamStartPage::syncTitleAndBar(const OfflineExamStartState& state)
{
    title_->setText(examQuestionTitle(result_.get(), state));
    player_->showBar(state.questionIndex, state.items ? std::optional<qint64>(state.items->size()) : std::nullopt);
}

void OfflineExamStartPage::openEndDialog()
{
    openExamDialog(this, kWarningTitle, kEndMessage,
                   {{kEndExamText, [this] { finish(); }}, {kContinueText, [this] { OverlayHost::of(this).popTop(); }}});
}

void OfflineExamStartPage::openTimeUpDialog()
{
    // Not dismissible and with a single button, so acknowledging it leads on to scoring.
    openExamDialog(this, kEndExamText, kTimeUpMessage, {{kUnderstoodText, [this] { finish(); }}},
                   {.dismissible = false, .centerMessage = true, .type = DialogType::info});
}

void OfflineExamStartPage::openCancelDialog()
{
    openExamDialog(
        this, kCancelExamText, kCancelMessage,
        {{kCancelExamText, [this] { cancel(); }}, {kContinueText, [this] { OverlayHost::of(this).popTop(); }}});
}

void OfflineExamStartPage::finish()
{
    // Once only: the time-up dialog may stand over the end dialog, and both finish.
    if (finished_ || !result_) {
        closeAllOverlays(this);
        return;
    }
    finished_ = true;
    // Stopping keeps the counter, so the seconds passed to scoring are the ones at which the clock
    // stood still.
    controller_->stopTimer();
    // Writes the score into the shared result, so it has to run before the result is passed on
    // below.
    scoreOfflineExam(*result_, controller_->secondCounter(), controller_->answersForScoring());
    closeAllOverlays(this);
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator) {
        qCWarning(lcOfflineExam) << "The exam page is not on a navigator; its result cannot open";
        return;
    }
    // Replacing instead of pushing means that going back from the result does not return to the
    // finished exam. The false marks the result as not yet saved.
    navigator->replacePage(this, routes::offlineExamResult, RouteArgumentList{std::any(result_), std::any(false)});
}

void OfflineExamStartPage::cancel()
{
    // Leaves without scoring, so the result gets no score and the page closes without a return
    // value.
    closeAllOverlays(this);
    controller_->stopTimer();
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this);
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_start_page.cpp"
