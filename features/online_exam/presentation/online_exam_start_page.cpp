/*
 * Shows a running exam with its title bar, timer and questions, and leads the candidate through
 * ending it. Taps and lifecycle changes go to the controller, and its states come back through
 * listeners that each refresh one area or react to the end of time or a submission. An end dialog
 * starts or follows the sending, but the page itself handles the outcome. finishExam closes the
 * page and clears the kept answers, whichever path leads there. The constructor attaches the
 * listeners before it asks for the time and restores answers, so that those states reach the
 * widgets.
 */
#include "features/online_exam/presentation/online_exam_start_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/back_action.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/dialog_route.h"
#include "core/widget/icon_button.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/presentation/exam_clock_pill.h"
#include "features/offline_exam/api/presentation/exam_dialogs.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/online_exam_log.h"
#include "features/online_exam/presentation/application_lifecycle.h"
#include "features/online_exam/presentation/online_exam_answer_grid.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/question_bank/api/presentation/question_player.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"
#include "features/settings/api/routes.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zendor::online_exam {
namespace {

constexpr int kSubmitIndicator = 25;
const QString kWarningTitle = QStringLiteral("اخطار");
const QString kEndMessage = QStringLiteral("آیا برای پایان آزمون مطمئن هستید؟");
const QString kTimeUpMessage = QStringLiteral("زمان آزمون شما به پایان رسید");
const QString kInfoName = QStringLiteral("اطلاعات آزمون");
const QString kSettingsName = QStringLiteral("تنظیمات");

// The values are page indexes in timerArea_ and must match the order in which the constructor adds
// its widgets.
enum TimerFace { loadingFace = 0, retryFace = 1, timeFace = 2 };

// The pill's colour bands count whole seconds; rounding up keeps 300.5 s above the 300 s band.
std::optional<qint64> secondsForColour(std::optional<qint64> millisecondsLeft)
{
    if (!millisecondsLeft)
        return std::nullopt;
    // 300500 ms gives 301, 300000 gives 300 and 0 gives 0.
    return (*millisecondsLeft + 999) / 1000;
}

} // namespace

// An index outside the list, or no list, gives an empty title. A missing lesson name or
// coefficient leaves its place blank while the brackets stay.
QString onlineExamQuestionTitle(const std::optional<std::vector<question_bank::TestItemEntity>>& questions, int index)
{
    if (!questions || index < 0 || static_cast<std::size_t>(index) >= questions->size())
        return {};
    const question_bank::TestItemEntity& question = (*questions)[static_cast<std::size_t>(index)];
    return question.lessonCategory.value_or(QString()) + QStringLiteral(" (ضریب ") +
           (question.lessonCoefficient ? QString::number(*question.lessonCoefficient) : QString()) + QLatin1Char(')');
}

OnlineExamStartPage::OnlineExamStartPage(std::shared_ptr<OnlineExamStartController> controller,
                                         std::optional<std::vector<question_bank::TestItemEntity>> questions,
                                         std::optional<OnlineExam> exam, offline_exam::OfflineExamPageServices services)
    : controller_(std::move(controller)),
      questions_(std::move(questions)),
      exam_(exam.value_or(nullptr)),
      services_(services.completed())
{
    setObjectName(QStringLiteral("onlineExamStartPage"));
    // Back does nothing here: the exam is left only by finishing it.
    setPageBackAction(*this, [] {});

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->setSpacing(Spacing::none);
    title_ = new TextLabel(QString(), [](const AppTextStyles& s) { return s.px15; });
    title_->setObjectName(QStringLiteral("examTitle"));
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(Spacing::noMargins);
    auto* info = new IconButton(
        QStringLiteral("assets/images/ic_info.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24));
    info->setAccessibleName(kInfoName);
    connect(info, &QAbstractButton::clicked, this, [this] { openInfo(); });
    auto* settings = new IconButton(
        QStringLiteral("assets/images/ic_setting.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24));
    settings->setAccessibleName(kSettingsName);
    connect(settings, &QAbstractButton::clicked, this, [this] { openSettings(); });
    auto* answerSheet = new question_bank::ViewerTextButton(kAnswerSheetText, [this] { openAnswerGrid(); });
    answerSheet->setAccessibleName(kAnswerSheetText);
    auto* end = new question_bank::ViewerTextButton(kEndExamText, [this] { showEndDialog(false); });
    end->setAccessibleName(kEndExamText);
    end->setObjectName(QStringLiteral("endExamButton"));
    for (QWidget* action : {static_cast<QWidget*>(info), static_cast<QWidget*>(settings),
                            static_cast<QWidget*>(answerSheet), static_cast<QWidget*>(end)})
        actionRow->addWidget(action);
    page->addWidget(new CustomAppBar({.title = title_, .action = actions, .showBack = false}, this));

    timerArea_ = new QStackedWidget;
    timerArea_->setObjectName(QStringLiteral("examTimerArea"));
    timerArea_->addWidget(new LoadingIndicator());
    auto* retry = new QWidget;
    auto* retryRow = new QHBoxLayout(retry);
    retryRow->setContentsMargins(Spacing::noMargins);
    retryRow->addWidget(new RetryButton([this] { reloadServerTime(); }), 0, Qt::AlignCenter);
    timerArea_->addWidget(retry);
    clock_ = new offline_exam::ExamClockPill(true);
    timerArea_->addWidget(clock_);
    // One fixed height for the three faces, so switching between them does not resize the header.
    timerArea_->setFixedHeight(48);
    player_ = new question_bank::QuestionPlayer(
        {.services = {*services_.preferences, *services_.imageCache}, .clock = *services_.clock, .header = timerArea_},
        this);
    page->addWidget(player_, 1);
    // Turning a page just reports the index; the title and the bar follow through the goToQuestion
    // listener below.
    connect(player_, &question_bank::QuestionPlayer::pageChanged, this,
            [this](int index) { controller_->showQuestion(index); });

    controller_->listenWhen(
        this,
        whenStatus(OnlineExamStartStateStatus::timerTick, OnlineExamStartStateStatus::loadingServerTime,
                   OnlineExamStartStateStatus::loadedServerTime, OnlineExamStartStateStatus::failedServerTime),
        [this](const auto& state) { syncTimer(state); });
    // Answers have a listener apart from the timer's, so the tick of every second does not rebuild
    // the questions.
    controller_->listenWhen(this, whenStatus(OnlineExamStartStateStatus::answer),
                            [this](const auto& state) { syncQuestions(state); });
    controller_->listenWhen(this, whenStatus(OnlineExamStartStateStatus::goToQuestion),
                            [this](const auto& state) { syncTitleAndBar(state); });
    controller_->listenWhen(this, whenStatus(OnlineExamStartStateStatus::timeIsUp), [this](const auto&) {
        // Once: a resume after the end reads the time again and reaches timeIsUp again.
        if (timeUpShown_)
            return;
        timeUpShown_ = true;
        showEndDialog(true);
    });
    controller_->listenWhen(this,
                            whenStatus(OnlineExamStartStateStatus::loadingSubmit,
                                       OnlineExamStartStateStatus::loadedSubmit,
                                       OnlineExamStartStateStatus::failedSubmit),
                            [this](const auto& state) { onSubmitState(state); });
    connect(controller_.get(), &OnlineExamStartController::saveFailed, this,
            [this] { services_.appUtil->showSnackBar(this, kSaveFailedMessage); });

    lifecycle_ = new ApplicationLifecycle([this](LifecycleChange change) { onLifecycle(change); }, this);
    setOnlineExamPageOpen(true);
    // Draws what the controller already holds; the title and the player must exist by now.
    syncQuestions(controller_->state());
    syncTitleAndBar(controller_->state());
    reloadServerTime();
    // Restoring emits an answer state, so it has to come after the listener that shows the
    // answers. The result is empty when there is no question to return to.
    if (const std::optional<int> index = controller_->restoreSavedAnswers(examId(), questions_)) {
        // The zero delay lets the constructor finish before the pager moves. The pager counts from
        // 1, so index 2 jumps to number 3, while the controller takes the index itself.
        restoreTimer_ = services_.clock->startOneShot(std::chrono::milliseconds(0), [this, target = *index] {
            pager()->jumpToNumber(target + 1);
            controller_->showQuestion(target);
        });
    }
}

OnlineExamStartPage::~OnlineExamStartPage()
{
    // Gone however it went (a link replacing the stack too): home may offer the exam again.
    setOnlineExamPageOpen(false);
    // The controller is shared and may outlive the page, so a waiting save is written now and not
    // left to the controller's destructor.
    controller_->flushSaves();
}

std::optional<qint64> OnlineExamStartPage::examId() const
{
    return exam_ ? exam_->id : std::nullopt;
}

std::optional<QString> OnlineExamStartPage::examEndTime() const
{
    return exam_ ? exam_->endTime : std::nullopt;
}

void OnlineExamStartPage::reloadServerTime()
{
    startDetached(controller_->loadServerTime(examEndTime()));
}

void OnlineExamStartPage::syncTimer(const OnlineExamStartState& state)
{
    switch (state.status) {
    case OnlineExamStartStateStatus::loadingServerTime:
        timerArea_->setCurrentIndex(loadingFace);
        break;
    case OnlineExamStartStateStatus::failedServerTime:
        timerArea_->setCurrentIndex(retryFace);
        break;
    // Covers timerTick and loadedServerTime. The latter can arrive before a first tick has set a
    // time, and then the text is empty and there are no seconds for the colour.
    default:
        clock_->setTime(state.time.value_or(QString()), secondsForColour(state.timeDuration));
        timerArea_->setCurrentIndex(timeFace);
        break;
    }
}

void OnlineExamStartPage::syncQuestions(const OnlineExamStartState& state)
{
    // Kept in a member because the builder below reads it through this whenever it is called, not
    // just during this call.
    shownAnswers_ = state.answers;
    // The list's address serves as its identity: it stays the same from one answer to the next,
    // which marks the questions as unchanged. Without questions the count is 0.
    player_->showQuestions({.identity = questions_ ? questions_->data() : nullptr,
                            .count = questions_ ? static_cast<int>(questions_->size()) : 0},
                           [this](int index) {
                               return examQuestionInputs(questions_->at(static_cast<std::size_t>(index)), shownAnswers_,
                                                         false,
                                                         [this, index](qint64 option) { chooseOption(index, option); });
                           });
}

// answerQuestion takes its question from the controller's state, not from pageIndex, so the index
// has to be moved first. A tap on page 4 while the state is still at 3 would otherwise answer
// question 3.
void OnlineExamStartPage::chooseOption(int pageIndex, qint64 option)
{
    // A tap lands on the question of its own page, even while the pager is still moving.
    if (controller_->state().questionIndex != pageIndex)
        controller_->showQuestion(pageIndex);
    controller_->answerQuestion(questions_, option);
    controller_->scheduleSave(examId());
}

void OnlineExamStartPage::syncTitleAndBar(const OnlineExamStartState& state)
{
    title_->setText(onlineExamQuestionTitle(questions_, state.questionIndex));
    player_->showBar(state.questionIndex, questions_ ? std::optional<qint64>(questions_->size()) : std::nullopt);
}

void OnlineExamStartPage::openAnswerGrid()
{
    // The grid reports an index from 0 and the pager counts from 1, so tile 0 jumps to number 1.
    showOnlineExamAnswerGrid({.context = this,
                              .questions = questions_,
                              .answers = controller_->state().answers,
                              .onQuestionTap = [this](int index) { pager()->jumpToNumber(index + 1); }});
}

void OnlineExamStartPage::openInfo()
{
    if (exam_)
        showOnlineExamInfoSheet({.context = this, .exam = exam_, .type = OnlineExamBottomSheetType::info});
}

void OnlineExamStartPage::openSettings()
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator)
        return;
    // The lambda captures nothing and takes the page and the task as parameters, because a
    // coroutine keeps its parameters in its own frame, while captures would be gone with the
    // lambda once this method returns.
    auto settingsClosed = [](QPointer<OnlineExamStartPage> page, QCoro::Task<QVariant> push) -> QCoro::Task<void> {
        const QVariant result = co_await std::move(push);
        // The page may have been destroyed while the settings were open. An invalid result means
        // that there is nothing to redraw for.
        if (!page || !result.isValid())
            co_return;
        page->redrawTimer_ = page->services_.clock->startOneShot(kSettingsRedrawDelay, [page] {
            if (!page)
                return;
            // The pages read the display settings when they are built; an answer only updates them.
            page->player_->redraw();
            page->controller_->redrawQuestions();
        });
    };
    startDetached(settingsClosed(this, navigator->pushNamedForResult(routes::settings)));
}

void OnlineExamStartPage::onLifecycle(LifecycleChange change)
{
    switch (change) {
    // Reads the time again because pausing stopped the countdown; if the reading fails, the
    // controller counts on from its exam clock once it has had a good one.
    case LifecycleChange::resumed:
        reloadServerTime();
        break;
    // The application may be ended while paused without another chance to write, so waiting saves
    // go out now.
    case LifecycleChange::paused:
        controller_->cancelCountdown();
        controller_->flushSaves();
        break;
    case LifecycleChange::inactive:
        qCDebug(lcOnlineExam) << "inactive";
        break;
    case LifecycleChange::hidden:
        qCDebug(lcOnlineExam) << "hidden";
        // Just the saves are written here; the countdown goes on while the window is hidden.
        controller_->flushSaves();
        break;
    }
}

// Without an exam id nothing is sent and no submit state follows.
void OnlineExamStartPage::startSubmission()
{
    if (const std::optional<qint64> id = examId())
        startDetached(controller_->submitAnswers(*id, questions_));
}

// Opens one of two dialogs. At the end of time the answers are sent at once and the dialog cannot
// be dismissed; otherwise it asks for confirmation, offers a way back to the exam and sends on a
// press. Nothing opens once the exam is finished.
void OnlineExamStartPage::showEndDialog(bool timeIsUp)
{
    if (finished_)
        return;
    if (timeIsUp) {
        // Sending starts before the button is built, so that isSubmitting below can give it the
        // loading face from the start.
        startSubmission();
        services_.appUtil->showToast(this, kSendingToast);
    }
    // Held by pointer because the button's callback keeps the raw address, which must stay valid
    // when endDialogs_ grows and moves its elements.
    auto dialog = std::make_unique<EndDialog>();
    dialog->timeIsUp = timeIsUp;
    EndDialog* raw = dialog.get();
    // The button takes presses while loading so that pressSubmit can answer them with a toast
    // instead of silence.
    auto* submit = new SubmitButton({.title = timeIsUp ? kUnderstoodText : kEndExamText,
                                     .onPressed = [this, raw] { pressSubmit(*raw); },
                                     .indicatorSize = kSubmitIndicator,
                                     .pressableWhileLoading = true});
    submit->setAccessibleName(timeIsUp ? kUnderstoodText : kEndExamText);
    submit->setObjectName(QStringLiteral("endDialogSubmit"));
    submit->setLoading(controller_->isSubmitting());
    dialog->button = submit;
    QList<QWidget*> actions{submit};
    if (!timeIsUp) {
        auto* keepOn =
            new PrimaryButton({.title = kContinueText, .onPressed = [this] { OverlayHost::of(this).popTop(); }});
        keepOn->setAccessibleName(kContinueText);
        actions.append(keepOn);
    }
    const AppDialogOptions options =
        timeIsUp ? AppDialogOptions{.dismissible = false, .centerMessage = true, .type = DialogType::info}
                 : AppDialogOptions{.dismissible = true, .type = DialogType::alert};
    dialog->route = DialogHelper(this).openAppDialog(actions, timeIsUp ? kTimeUpMessage : kEndMessage,
                                                     timeIsUp ? kEndExamText : kWarningTitle, options);
    // An empty route marks a dialog that is gone. Old records are dropped before the new one,
    // whose route has just been set, is added.
    std::erase_if(endDialogs_, [](const auto& open) { return !open->route; });
    endDialogs_.push_back(std::move(dialog));
}

// During a submission a press sends nothing more. After that, the time-up dialog leaves the exam
// unless its sending failed, in which case the press sends again; the confirmation dialog's press
// starts the sending.
void OnlineExamStartPage::pressSubmit(EndDialog& dialog)
{
    if (controller_->isSubmitting()) {
        // After a failed attempt the progress stays "failed" during the resend, so the toast
        // belongs to the first sending.
        if (dialog.timeIsUp && dialog.progress == QStringLiteral("initial"))
            services_.appUtil->showToast(this, kSendingToast);
        return;
    }
    // "initial" passes here too: with no exam id nothing was sent, and the button still has to
    // lead out of the page.
    if (dialog.timeIsUp && dialog.progress != QStringLiteral("failed")) {
        finishExam();
        return;
    }
    startSubmission();
}

// The page, not a dialog, takes the outcome: a dismissed dialog still finishes a success.
void OnlineExamStartPage::onSubmitState(const OnlineExamStartState& state)
{
    // Dialogs already closed are dropped first, so that neither the time-up test nor the loops
    // below see them.
    std::erase_if(endDialogs_, [](const auto& open) { return !open->route; });
    const bool timeUpOpen = std::ranges::any_of(endDialogs_, [](const auto& open) { return open->timeIsUp; });
    switch (state.status) {
    case OnlineExamStartStateStatus::loadingSubmit:
        redrawSubmitButtons(true);
        return;
    case OnlineExamStartStateStatus::loadedSubmit:
        // Without a time-up dialog a success closes the page at once. With one, the success is
        // just noted, and the candidate leaves by pressing its button.
        if (!timeUpOpen) {
            finishExam();
            return;
        }
        for (const auto& open : endDialogs_) {
            if (open->timeIsUp)
                open->progress = QStringLiteral("success");
        }
        break;
    case OnlineExamStartStateStatus::failedSubmit:
        // The server already has the answers, so this refusal ends the exam like a success.
        if (isAlreadySubmitted(state.error)) {
            finishExam();
            return;
        }
        if (isExamClosed(state.error)) {
            leaveClosedExam();
            return;
        }
        // Marking the failure turns the next press in pressSubmit into a resend and the button's
        // text into the resend text.
        for (const auto& open : endDialogs_) {
            if (open->timeIsUp)
                open->progress = QStringLiteral("failed");
        }
        services_.appUtil->showToast(this, kSendFailedToast, ToastTone::danger);
        break;
    default:
        break;
    }
    // Reached when the page stays open; the branches that finish the exam have returned, as their
    // dialogs are closed with it.
    redrawSubmitButtons(false);
}

void OnlineExamStartPage::redrawSubmitButtons(bool loading)
{
    for (const auto& open : endDialogs_) {
        // The button can be gone while its record is still in the list.
        if (!open->button)
            continue;
        open->button->setLoading(loading);
        // The confirmation dialog keeps its text throughout. The time-up dialog shows the resend
        // text from a failure until a success, also while the resend is loading.
        const QString face = !open->timeIsUp                              ? kEndExamText
                             : open->progress == QStringLiteral("failed") ? kResendText
                                                                          : kUnderstoodText;
        open->button->setTitle(face);
    }
}

// The server will never take these answers: a resend would be a door that never opens.
void OnlineExamStartPage::leaveClosedExam()
{
    qCWarning(lcOnlineExam) << "Exam" << examId().value_or(-1)
                            << "closed before its answers arrived; its kept answers are deleted";
    // Taken before finishExam closes this page. The message opens on the navigator because the
    // page may be gone by then, and it has to come after finishExam, which closes the open
    // overlays.
    const QPointer<QWidget> navigator = AppNavigator::of(this);
    finishExam();
    if (navigator) {
        DialogHelper(navigator).openAppDialog({closingDialogAction(navigator, kUnderstoodText)}, kExamClosedMessage,
                                              kEndExamText, {.type = DialogType::info});
    }
}

// Ends the exam once; the order of the steps matters. The result handed to the navigator is the
// exam's id, or an invalid value when there is none.
void OnlineExamStartPage::finishExam()
{
    if (finished_)
        return;
    // Set before anything else, so that a repeated call returns early and showEndDialog opens
    // nothing more.
    finished_ = true;
    controller_->cancelCountdown();
    // Waiting saves run before the record is removed; one that ran later would put the finished
    // exam's answers back on the device.
    controller_->flushSaves();
    controller_->removeKeptAnswers(examId());
    setOnlineExamPageOpen(false);
    // Closes the end dialogs and other overlays while the page they were opened from is still
    // there.
    offline_exam::closeAllOverlays(this);
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator) {
        qCWarning(lcOnlineExam) << "The exam page is not on a navigator; it cannot close";
        return;
    }
    navigator->closePage(this, examId() ? QVariant(*examId()) : QVariant());
}

} // namespace zendor::online_exam

#include "moc_online_exam_start_page.cpp"
