/*
 * Shows one exam's result in a scroll area whose whole body is replaced as the load proceeds: an
 * indicator while loading, a retry button after a failure, the details once loaded. The
 * constructor builds the frame, starts listening and then requests the result; retry repeats the
 * request. The builder functions above the class turn the entity into widgets, and isEntered
 * decides which of them appear. Sharing and the answer sheet read the controller's state when
 * pressed, not the entity the body was built from.
 */
#include "features/online_exam/presentation/online_exam_result_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/utils/date_time.h"
#include "core/utils/digits.h"
#include "core/widget/app_util.h"
#include "core/widget/icon_button.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/presentation/lesson_result_card.h"
#include "features/offline_exam/api/presentation/result_page_frame.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/online_exam_log.h"
#include "features/online_exam/presentation/online_exam_result_texts.h"
#include "features/online_exam/presentation/online_exam_texts.h"
#include "features/profile/api/data/user_details.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::online_exam {

namespace {

constexpr QSize kShareIconSize{24, 24};
constexpr QSize kTileIconSize{28, 28};

using offline_exam::buildResultPageFrame;
using offline_exam::labelledValue;
using offline_exam::LessonResultCard;
using offline_exam::OfflineExamLessonModel;
using offline_exam::percentScoreLabel;
using offline_exam::ResultCardFrame;

// For text that may be long, such as the description: it breaks over several lines instead of
// widening the card.
TextLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px13; }, parent);
    label->setWordWrap(true);
    return label;
}

// Two pairs at the two ends of one line.
QHBoxLayout* pairRow(QWidget* first, QWidget* second)
{
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addStretch(1);
    row->addWidget(second);
    return row;
}

// A direction set on the label itself is not inherited from the parent, so dates and durations
// read left to right whatever direction the page has.
TextLabel* leftToRight(const QString& text, QWidget* parent)
{
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px12; }, parent);
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// An icon over its label and value, one of the four tiles of a taken exam.
QWidget* tile(const QString& asset, const QString& label, QWidget* value, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::px4);
    layout->addWidget(new SvgIcon(
                          asset, [](const AppColors& c) { return c.text; }, kTileIconSize, column),
                      0, Qt::AlignHCenter);
    layout->addWidget(new TextLabel(
                          label, [](const AppTextStyles& s) { return s.px12; }, column),
                      0, Qt::AlignHCenter);
    // Callers build the value without a parent, because the column does not exist until this
    // function runs. From here on the column owns it.
    value->setParent(column);
    layout->addWidget(value, 0, Qt::AlignHCenter);
    return column;
}

// The four tiles have the same stretch, so they share the row's spare width evenly. The values are
// passed without a parent and adopted by their tile.
QWidget* tiles(const OnlineExamResultEntity& r, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("resultTiles"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(Spacing::none, Spacing::px8, Spacing::none, Spacing::none);
    row->addWidget(tile(QStringLiteral("assets/images/ic_point_icon.svg"), QStringLiteral("نمره کل: "),
                        percentScoreLabel(r.totalScore, true, nullptr), holder),
                   1);
    row->addWidget(tile(QStringLiteral("assets/images/ic_calender_icon.svg"), QStringLiteral("ورود کاربر"),
                        leftToRight(formatIsoAsJalali(r.userExamStartTime), nullptr), holder),
                   1);
    row->addWidget(tile(QStringLiteral("assets/images/ic_calender_icon.svg"), QStringLiteral("خروج کاربر"),
                        leftToRight(formatIsoAsJalali(r.userExamEndTime), nullptr), holder),
                   1);
    row->addWidget(tile(QStringLiteral("assets/images/ic_watch_icon.svg"), QStringLiteral("مدت آزمون"),
                        leftToRight(numberText(r.examDuration) + online_exam_result_texts::minutes, nullptr), holder),
                   1);
    return holder;
}

// Rank, balance and the highest and lowest scores go through standingText, so one that is missing
// reads as still being calculated instead of blank. The three answer counts are plain numbers.
void addStanding(QVBoxLayout* column, const OnlineExamResultEntity& r, QWidget* card)
{
    column->addWidget(labelledValue(QStringLiteral("رتبه: "), standingText(r.rank), card), 0, Qt::AlignLeading);
    column->addWidget(labelledValue(QStringLiteral("تراز: "), standingText(r.balance), card), 0, Qt::AlignLeading);
    column->addWidget(labelledValue(QStringLiteral("بیشترین نمره: "), standingText(r.maxUsersScore), card), 0,
                      Qt::AlignLeading);
    column->addWidget(labelledValue(QStringLiteral("کمترین نمره: "), standingText(r.minUsersScore), card), 0,
                      Qt::AlignLeading);
    // A stretch between neighbours, and none at the ends, puts the outer counts at the edges and
    // the third between them.
    auto* answers = new QHBoxLayout;
    answers->addWidget(labelledValue(QStringLiteral("صحیح: "), numberText(r.totalCorrectAnswerCount), card));
    answers->addStretch(1);
    answers->addWidget(labelledValue(QStringLiteral("غلط: "), numberText(r.totalWrongAnswerCount), card));
    answers->addStretch(1);
    answers->addWidget(labelledValue(QStringLiteral("بدون پاسخ: "), numberText(r.totalNoAnswerCount), card));
    column->addLayout(answers);
}

// Builds the card from top to bottom in reading order, and each addition to the column appends
// below the last, so moving a block moves it on screen. The card owns the column and the widgets
// in it.
QWidget* resultCard(const OnlineExamResultEntity& r, QWidget* parent)
{
    auto* card = new ResultCardFrame(parent);
    card->setObjectName(QStringLiteral("onlineResultCard"));
    auto* column = new QVBoxLayout(card);
    const int padding = ResultCardFrame::kPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(Spacing::px8);

    // Whatever is not publicExam gets the private label.
    const bool isPublic = r.examType == ExamType::publicExam;
    column->addLayout(
        pairRow(labelledValue(online_exam_texts::titleLabel, r.title.value_or(QString()), card),
                wrapped(isPublic ? online_exam_texts::publicType : online_exam_texts::privateType, card)));
    // Grade and field lose their whole line when missing. Title, provider and description keep
    // their label and show an empty value.
    if (r.grade)
        column->addWidget(labelledValue(QStringLiteral("مقطع: "), *r.grade, card), 0, Qt::AlignLeading);
    if (r.field)
        column->addWidget(labelledValue(QStringLiteral("رشته: "), *r.field, card), 0, Qt::AlignLeading);
    column->addWidget(labelledValue(online_exam_texts::ownerLabel, r.provider.value_or(QString()), card), 0,
                      Qt::AlignLeading);
    column->addWidget(wrapped(QStringLiteral("توضیحات: ") + r.description.value_or(QString()), card));
    // The duration has a line of its own only for an exam the user did not enter; an entered exam
    // shows it among the tiles, so the two conditions keep it from appearing twice.
    if (r.isEntered == false)
        column->addWidget(labelledValue(QStringLiteral("مدت آزمون: "),
                                        numberText(r.examDuration) + online_exam_result_texts::minutes, card),
                          0, Qt::AlignLeading);
    column->addLayout(pairRow(labelledValue(QStringLiteral("تعداد سوال: "), numberText(r.examTestCount), card),
                              labelledValue(QStringLiteral("نمره منفی: "), numberText(r.negativePoint), card)));
    // Standing and tiles describe the user's own attempt, so they need isEntered to be true and
    // not merely different from false.
    if (r.isEntered == true) {
        addStanding(column, r, card);
        column->addWidget(tiles(r, card));
    }
    return card;
}

// Copies the lesson into the offline exam's model so that its LessonResultCard can be used here
// too. The weight comes from lessonCoefficient, which the controller clears when the exam has a
// single lesson, so such a card gets no weight.
std::shared_ptr<OfflineExamLessonModel> lessonModel(const ExamLessonsEntity& lesson)
{
    auto model = std::make_shared<OfflineExamLessonModel>();
    model->name = lesson.lessonCategory;
    model->questionsCount = lesson.testCount;
    model->weight = lesson.lessonCoefficient;
    model->score = lesson.lessonScore;
    model->correct = lesson.totalCorrectAnswerCount;
    model->wrong = lesson.totalWrongAnswerCount;
    model->noAnswer = lesson.totalNoAnswerCount;
    model->balance = lesson.lessonBalance;
    return model;
}

// A widget alone in the middle of the body.
QWidget* centred(QWidget* child)
{
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    child->setParent(body);
    // This stretch and the one after the child are equal, so the spare height splits evenly: with
    // 300 pixels to spare, 150 go above and 150 below.
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return body;
}

} // namespace

// The braces fill the struct by position, so the order here must match the order of its fields.
OnlineExamResultPage::Services OnlineExamResultPage::Services::from(ServiceLocator& locator)
{
    return {locator.get<AppUtil>(), locator.get<AppPreferences>()};
}

OnlineExamResultPage::OnlineExamResultPage(std::shared_ptr<OnlineExamResultController> controller, qint64 examId,
                                           Services services)
    : controller_(std::move(controller)), examId_(examId), services_(std::move(services))
{
    setObjectName(QStringLiteral("onlineExamResultPage"));
    share_ = new IconButton(
        QStringLiteral("assets/images/ic_share.svg"), [](const AppColors& c) { return c.text; }, kShareIconSize);
    share_->setObjectName(QStringLiteral("shareResultButton"));
    share_->setAccessibleName(online_exam_result_texts::share);
    share_->setToolTip(online_exam_result_texts::share);
    connect(share_, &QAbstractButton::clicked, this, [this] { share(); });
    scroll_ = buildResultPageFrame(this, online_exam_result_texts::resultTitle, share_).scroll;

    // scroll_ must be set before this, since onState puts bodies into it. The load comes last so
    // that its loading status already finds a listener.
    controller_->listen(this, [this](const OnlineExamResultState& state) { onState(state); });
    reload();
}

// The pointer lasts only until the next showBody, which deletes this widget, so callers should
// fetch it again after a state change.
QWidget* OnlineExamResultPage::body() const
{
    return scroll_->widget();
}

// Nothing waits for the task: the outcome comes back through onState. The first load and the retry
// button both pass here, so they behave alike.
void OnlineExamResultPage::reload()
{
    startDetached(controller_->getResult(examId_));
}

void OnlineExamResultPage::onState(const OnlineExamResultState& state)
{
    // Each status except initial replaces the whole body, so nothing built for an earlier status
    // stays on screen.
    switch (state.status) {
    case OnlineExamResultStateStatus::initial:
        return;
    case OnlineExamResultStateStatus::loading:
        showBody(centred(new LoadingIndicator));
        return;
    case OnlineExamResultStateStatus::failed: {
        auto* retry = new RetryButton([this] { reload(); });
        showBody(centred(retry));
        // Asked for after showBody, when the button is already part of the page, so that the
        // keyboard can trigger the retry directly.
        retry->setFocus();
        // After the frame that shows the retry button.
        QMetaObject::invokeMethod(
            this, [this] { services_.appUtil->showSnackBar(this, online_exam_result_texts::loadFailed); },
            Qt::QueuedConnection);
        return;
    }
    case OnlineExamResultStateStatus::loaded:
        showBody(buildResult(state.result));
        return;
    }
}

// Takes over the body, so each call needs a freshly built widget that nobody else owns or keeps.
void OnlineExamResultPage::showBody(QWidget* body)
{
    body->setAutoFillBackground(false);
    scroll_->setWidget(body); // deletes the body shown before
}

QWidget* OnlineExamResultPage::buildResult(const std::optional<OnlineExamResultEntity>& result)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::px16, Spacing::px12, Spacing::px16, Spacing::px16);
    column->setSpacing(Spacing::px4);
    // A state without a result falls back to this default entity, so the page is still built, with
    // empty values. Because r may refer to this local, nothing that outlives the function may
    // capture it; the button's callback captures only the page.
    const OnlineExamResultEntity empty;
    const OnlineExamResultEntity& r = result ? *result : empty;
    column->addWidget(resultCard(r, content));

    auto* answerSheet = new question_bank::ViewerTextButton(
        online_exam_result_texts::showAnswerSheet, [this] { openAnswerSheet(); }, content);
    answerSheet->setObjectName(QStringLiteral("answerSheetButton"));
    answerSheet->setAccessibleName(online_exam_result_texts::showAnswerSheet);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(Spacing::none, Spacing::px12, Spacing::none, Spacing::px4);
    // For an exam not entered there is no lesson list to head, so the button stands alone in the
    // middle. Every other case puts the list's heading at one end and the button at the other.
    if (r.isEntered == false) {
        line->addStretch(1);
        line->addWidget(answerSheet);
        line->addStretch(1);
    } else {
        auto* lessons = new TextLabel(
            online_exam_result_texts::lessonList, [](const AppTextStyles& s) { return boldTextStyle(s.px14); },
            content);
        lessons->setObjectName(QStringLiteral("lessonListLabel"));
        line->addWidget(lessons);
        line->addStretch(1);
        line->addWidget(answerSheet);
    }
    column->addLayout(line);
    // The cards need both a true isEntered and a lesson list. The heading above asks for less, so
    // it can appear with no cards under it.
    if (r.isEntered == true && r.examLessons)
        for (const ExamLessonsEntity& lesson : *r.examLessons)
            column->addWidget(new LessonResultCard(lessonModel(lesson), content));
    // Takes up the spare height, so a short result stays at the top of the scroll area.
    column->addStretch(1);
    return content;
}

void OnlineExamResultPage::share()
{
    // Read at each press, so the text carries the phone number stored at that moment. With no
    // profile the number is passed as none.
    const std::optional<profile::ProfileModel> profile = profile::getUserDetails(*services_.preferences);
    // The button is there in every state. Without a result or its lesson list there is no text and
    // the press does nothing; after a failed reload the result kept from before can still be
    // shared.
    const std::optional<QString> text =
        onlineExamShareText(controller_->state().result, profile ? profile->phone : std::nullopt);
    if (!text)
        return;
    startDetached(services_.appUtil->shareText(this, *text));
}

void OnlineExamResultPage::openAnswerSheet()
{
    // Built from the state before navigating, as one entry per question. Without a result or
    // lessons the list is empty and the sheet is opened all the same.
    LessonHeaders headers = onlineExamLessonHeaders(controller_->state().result);
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->pushNamed(routes::onlineExamAnswerSheet,
                             RouteArgumentList{std::any(examId_), std::any(std::move(headers))});
}

} // namespace zendor::online_exam

#include "moc_online_exam_result_page.cpp"
