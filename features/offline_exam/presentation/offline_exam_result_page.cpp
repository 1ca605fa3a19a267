/*
 * Shows one exam result: a summary, a card for each lesson and a button to the answer sheet.
 * Whether the result is saved decides the rest: an unsaved one offers saving and asks about it on
 * the way back, while a saved one offers sharing and deleting and closes at once. Saving and
 * deleting both run from a dialog, write through the results store, and close the page only when
 * the write succeeded. The two free functions at the top work without this page, given a widget as
 * context.
 */
#include "features/offline_exam/presentation/offline_exam_result_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/storage/app_preferences.h"
#include "core/utils/digits.h"
#include "core/widget/app_util.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/presentation/exam_dialogs.h"
#include "features/offline_exam/api/presentation/lesson_result_card.h"
#include "features/offline_exam/api/presentation/result_page_frame.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/data/offline_exam_results_store.h"
#include "features/offline_exam/offline_exam_log.h"
#include "features/offline_exam/presentation/offline_exam_result_texts.h"
#include "features/offline_exam/presentation/result_parts.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

const QString kSaveTitle = QStringLiteral("ذخیره آزمون");
const QString kSaveMessage = QStringLiteral("آیا مایل به ذخیره نتیجه آزمون می باشید؟");
const QString kDeleteTitle = QStringLiteral("حذف نتیجه آزمون");
const QString kDeleteMessage = QStringLiteral("آیا برای حذف نتیجه آزمون مطمئن هستید؟");
constexpr QSize kActionIconSize{24, 24};
constexpr QSize kSummaryIconSize{28, 28};

// These buttons show an icon alone, so the name is given both to screen readers and as the
// tooltip.
IconButton* actionIcon(const QString& asset, const QString& name, QWidget* parent)
{
    auto* button = new IconButton(
        asset, [](const AppColors& c) { return c.text; }, kActionIconSize, parent);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

// "نمره کل: % 43.75", bold and red.
QWidget* totalScoreText(std::optional<double> score, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px2);
    auto* label = new TextLabel(
        QStringLiteral("نمره کل: "), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, holder);
    label->setColor([](const AppColors&) { return QColor::fromRgba(0xFFF44336); });
    row->addWidget(label);
    row->addWidget(percentScoreLabel(score, true, holder));
    return holder;
}

} // namespace

void shareOfflineExamResult(QWidget* context, AppUtil& appUtil, AppPreferences& preferences,
                            const OfflineExamResultModel& result)
{
    // The number is worked out from the stored groups at the moment of sharing, so it follows
    // earlier saves and deletions.
    const int number = savedResultNumber(result, groupOfflineExamResultsByMajor(preferences));
    startDetached(appUtil.shareText(context, offlineExamShareText(result, number)));
}

// A null result is logged but still opens the sheet, with an empty list of headers. The headers
// are derived here, so the route receives them ready beside the result.
void openOfflineAnswerSheet(QWidget* context, const OfflineExamResultPtr& result)
{
    std::vector<std::optional<QString>> headers;
    if (result)
        headers = answerSheetHeaders(*result);
    else
        qCWarning(lcOfflineExam) << "The answer sheet opens without a result";
    if (AppNavigator* navigator = AppNavigator::of(context))
        navigator->pushNamed(routes::offlineExamAnswerSheet,
                             RouteArgumentList{std::any(result), std::any(std::move(headers))});
}

// An absent result and a null pointer both become a null result_, so the rest of the page has one
// case to test. The services are completed before anything uses them, as the write and share
// methods dereference them unchecked.
OfflineExamResultPage::OfflineExamResultPage(std::optional<OfflineExamResultPtr> result, bool isSaved,
                                             OfflineExamPageServices services)
    : result_(result.value_or(nullptr)), isSaved_(isSaved), services_(services.completed())
{
    setObjectName(QStringLiteral("offlineExamResultPage"));
    // buildActions runs during this call and reads isSaved_, which the initialiser list has
    // already set.
    const ResultPageFrame frame = buildResultPageFrame(this, kTitle, buildActions(), [this] { goBack(); });
    QVBoxLayout* column = frame.column;
    QWidget* content = frame.scroll->widget();
    column->addWidget(buildSummary(content));

    auto* listLine = new QHBoxLayout;
    listLine->setContentsMargins(Spacing::none, Spacing::px12, Spacing::none, Spacing::px4);
    listLine->addWidget(new TextLabel(
        QStringLiteral("لیست دروس"), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, content));
    listLine->addStretch(1);
    answerSheet_ = new question_bank::ViewerTextButton(
        kShowAnswerSheet, [this] { openAnswerSheet(); }, content);
    answerSheet_->setAccessibleName(kShowAnswerSheet);
    listLine->addWidget(answerSheet_);
    column->addLayout(listLine);
    // Both the result and its course list may be missing; the page then shows the heading without
    // cards.
    if (result_ && result_->courses)
        for (const auto& lesson : *result_->courses)
            column->addWidget(new LessonResultCard(lesson, content));
    column->addStretch(1);
}

// Makes either the save button or the share and delete pair, never both. isSaved_ is read once
// here, so the buttons do not change while the page is open.
QWidget* OfflineExamResultPage::buildActions()
{
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px8);
    if (!isSaved_) {
        save_ = actionIcon(QStringLiteral("assets/images/ic_save.svg"), QStringLiteral("ذخیره"), actions);
        connect(save_, &QAbstractButton::clicked, this, [this] { openSaveDialog(); });
        row->addWidget(save_);
        return actions;
    }
    share_ = actionIcon(QStringLiteral("assets/images/ic_share.svg"), QStringLiteral("اشتراک گذاری"), actions);
    connect(share_, &QAbstractButton::clicked, this, [this] { share(); });
    delete_ = actionIcon(QStringLiteral("assets/images/ic_delete_gray.svg"), QStringLiteral("حذف"), actions);
    connect(delete_, &QAbstractButton::clicked, this, [this] { openDeleteDialog(); });
    row->addWidget(share_);
    row->addWidget(delete_);
    return actions;
}

QWidget* OfflineExamResultPage::buildSummary(QWidget* parent)
{
    auto* card = new ResultCardFrame(parent);
    card->setObjectName(QStringLiteral("resultSummary"));
    auto* column = new QVBoxLayout(card);
    const int padding = ResultCardFrame::kPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(Spacing::px8);
    // Without a result the card stays an empty frame, and the code after this can use the
    // reference freely.
    if (!result_)
        return card;
    const OfflineExamResultModel& r = *result_;

    auto* takerLine = new QHBoxLayout;
    takerLine->addWidget(labelledValue(QStringLiteral("آزمون دهنده: "), r.testTakerName.value_or(QString()), card), 0,
                         Qt::AlignTop);
    takerLine->addStretch(1);
    auto* times = new QVBoxLayout;
    // The line for the allotted time appears only when one was defined, so 90 reads "90 دقیقه".
    // The time spent below keeps its line even when its value is empty.
    if (r.definedDuration)
        times->addWidget(labelledValue(QStringLiteral("مدت کل: "),
                                       QString::number(*r.definedDuration) + QStringLiteral(" دقیقه"), card));
    times->addWidget(labelledValue(QStringLiteral("زمان صرف شده: "), r.duration.value_or(QString()), card));
    takerLine->addLayout(times);
    column->addLayout(takerLine);

    column->addWidget(labelledValue(QStringLiteral("مقطع-رشته: "), r.eduLevelMajor.value_or(QString()), card), 0,
                      Qt::AlignLeft);

    auto* countLine = new QHBoxLayout;
    countLine->addWidget(labelledValue(QStringLiteral("تعداد سوال: "), numberText(r.totalQuestionsCount), card));
    countLine->addStretch(1);
    countLine->addWidget(labelledValue(QStringLiteral("نمره منفی: "), numberText(r.negativePoint), card));
    column->addLayout(countLine);

    auto* answerLine = new QHBoxLayout;
    answerLine->addWidget(labelledValue(QStringLiteral("صحیح: "), numberText(r.correct), card));
    answerLine->addStretch(1);
    answerLine->addWidget(labelledValue(QStringLiteral("غلط: "), numberText(r.wrong), card));
    answerLine->addStretch(1);
    answerLine->addWidget(labelledValue(QStringLiteral("بدون پاسخ: "), numberText(r.noAnswer), card));
    column->addLayout(answerLine);

    auto* icons = new QHBoxLayout;
    // The three cells have equal stretch. Date and time both come from startTime, so a missing
    // start affects the two together.
    icons->addWidget(iconOverText(QStringLiteral("assets/images/ic_point_icon.svg"), totalScoreText(r.totalScore, card),
                                  kSummaryIconSize, card),
                     1);
    icons->addWidget(iconOverText(QStringLiteral("assets/images/ic_calender_icon.svg"),
                                  leftToRightLabel(formatResultDate(r.startTime), card), kSummaryIconSize, card),
                     1);
    icons->addWidget(iconOverText(QStringLiteral("assets/images/ic_watch_icon.svg"),
                                  leftToRightLabel(formatResultTime(r.startTime), card), kSummaryIconSize, card),
                     1);
    column->addLayout(icons);
    return card;
}

// Leaving an unsaved result goes through the question first, so it is not lost by a single tap on
// back.
void OfflineExamResultPage::goBack()
{
    if (isSaved_)
        close();
    else
        openSaveDialog();
}

void OfflineExamResultPage::openSaveDialog()
{
    // Yes saves and leaves the page only if that worked. No also leaves, dropping the result, so
    // the overlays are closed before the page.
    openExamDialog(this, kSaveTitle, kSaveMessage, {{kYes, [this] { saveAndClose(); }}, {kNo, [this] {
                                                                                             closeAllOverlays(this);
                                                                                             close();
                                                                                         }}});
}

void OfflineExamResultPage::openDeleteDialog()
{
    // Unlike in the save dialog, No takes away just the dialog and the page stays open.
    openExamDialog(this, kDeleteTitle, kDeleteMessage,
                   {{kYes, [this] { deleteAndClose(); }}, {kNo, [this] { OverlayHost::of(this).popTop(); }}});
}

void OfflineExamResultPage::saveAndClose()
{
    // A second tap while the first one writes saves nothing more.
    if (writing_)
        return;
    // The flag is shared with deleteAndClose and stays set after a success, so taps that arrive
    // while the page is closing write nothing.
    writing_ = true;
    const bool saved = saveOfflineExamResult(*services_.preferences, result_, session_);
    // The dialog goes on both outcomes, before the message or the closing of the page, so neither
    // happens behind it.
    closeAllOverlays(this);
    if (!saved) {
        // Released after a failure so that the user can try again; the page stays open with its
        // result.
        writing_ = false;
        qCWarning(lcOfflineExam) << "The exam result was not saved";
        services_.appUtil->showSnackBar(this, kSaveFailed);
        return;
    }
    close();
}

// Follows the same steps as saveAndClose: take the flag, write, close the overlays, then either
// report the failure and release the flag or leave.
void OfflineExamResultPage::deleteAndClose()
{
    if (writing_)
        return;
    writing_ = true;
    const bool deleted = deleteOfflineExamResult(*services_.preferences, result_, session_);
    closeAllOverlays(this);
    if (!deleted) {
        writing_ = false;
        qCWarning(lcOfflineExam) << "The exam result was not deleted";
        services_.appUtil->showSnackBar(this, kDeleteFailed);
        return;
    }
    // The deleted result is returned as the page's value, so the page that opened this one can
    // tell which entry to drop.
    close(QVariant::fromValue(result_));
}

void OfflineExamResultPage::share()
{
    // Without a result there is nothing to share, and the tap does nothing.
    if (result_)
        shareOfflineExamResult(this, *services_.appUtil, *services_.preferences, *result_);
}

void OfflineExamResultPage::openAnswerSheet()
{
    openOfflineAnswerSheet(this, result_);
}

void OfflineExamResultPage::close(const QVariant& value)
{
    // Outside a navigator this does nothing, so the page stays where it is.
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this, value);
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_result_page.cpp"
