/*
 * Builds the bottom sheet with an exam's details and, depending on its mode, runs the countdown
 * and start of the exam or its purchase. showOnlineExamInfoSheet fills in the services, starts the
 * countdown and wraps the content in a sheet. In start mode a press loads the questions through
 * the shared exam-list controller, whose states drive the labels and the button and finally open
 * the exam page. In buy mode the buttons go to the payment sheet or to the store's cart calls.
 * Work that may outlast the sheet runs on copies of its data and on guarded pointers, because
 * closing the sheet can take the content with it.
 */
#include "features/online_exam/presentation/online_exam_info_sheet.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/utils/date_time.h"
#include "core/utils/digits.h"
#include "core/utils/money.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_util.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/route_scope.h"
#include "core/widget/scroll_body.h"
#include "core/widget/submit_button.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/online_exam_log.h"
#include "features/online_exam/presentation/display_name_sheet.h"
#include "features/online_exam/presentation/exam_countdown.h"
#include "features/online_exam/presentation/my_online_exam_list_controller.h"
#include "features/online_exam/presentation/online_exam_list_controller.h"
#include "features/online_exam/presentation/online_exam_texts.h"
#include "features/profile/api/data/user_details.h"
#include "features/store/api/presentation/payment_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zendor::online_exam {

using store::BuyItemType;
using store::showPaymentSheet;

namespace {

using ListStatus = OnlineExamListStateStatus;
using std::chrono::seconds;

constexpr int kSideSpacing = 26;
constexpr int kRowSpacing = 6;
constexpr int kAreaSpacing = 12;
constexpr int kBottomSpacing = 24;
constexpr int kIconSize = 40;
constexpr int kStartIndicator = 25;
// Leaves the countdown label room for its first line on a narrow sheet.
constexpr int kStartButtonWidth = 96;

TextLabel* rowLabel(const QString& text, QWidget* parent = nullptr)
{
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px14; }, parent);
    label->setWordWrap(true);
    return label;
}

// The cell and its labels are made without a parent; they get one when buildTiles puts the grid
// into the details column.
QWidget* tile(const QString& icon, const QString& label, const QString& value)
{
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setSpacing(Spacing::px8);
    column->addWidget(new SvgIcon(
                          icon, [](const AppColors& c) { return c.primary; }, QSize(kIconSize, kIconSize)),
                      0, Qt::AlignHCenter);
    for (const QString& text : {label, value}) {
        auto* line = new TextLabel(text, [](const AppTextStyles& s) { return s.px13; });
        line->setAlignment(Qt::AlignCenter);
        // Three tiles share a narrow sheet: a long date wraps rather than widening the sheet.
        line->setWordWrap(true);
        column->addWidget(line);
    }
    return cell;
}

// The arguments come by value because the coroutine runs on after its caller has returned: its
// frame keeps the exam and the callback until the page gives its result. The navigator is a plain
// pointer and is used only before the wait.
GuardedTask<void> pushExamPage(AppNavigator* navigator,
                               std::optional<std::vector<question_bank::TestItemEntity>> questions, OnlineExam exam,
                               std::function<void(const QVariant&)> onResult)
{
    // std::any gives a value back only under the exact type it was stored with, so the questions
    // travel as an optional vector, followed by the exam. A change of type or order here has to be
    // matched by whoever reads the route's arguments.
    RouteArgumentList arguments{std::any(std::move(questions)), std::any(std::move(exam))};
    auto push = navigator->pushNamedForResult(routes::onlineExamStart, std::move(arguments));
    const QVariant result = co_await std::move(push);
    if (result.isValid() && onResult)
        onResult(result);
}

} // namespace

// Puts the position before each text, so the first question "Abc" becomes "1. Abc" and a question
// without text becomes just "1. ". It works on copies: the caller's list keeps its plain texts,
// and opening the same questions again does not number them twice.
std::vector<question_bank::TestItemEntity>
numberedExamQuestions(const std::vector<question_bank::TestItemEntity>& questions)
{
    std::vector<question_bank::TestItemEntity> numbered;
    numbered.reserve(questions.size());
    for (std::size_t index = 0; index < questions.size(); ++index) {
        question_bank::TestItemEntity copy = questions[index];
        copy.questionText = QString::number(index + 1) + QStringLiteral(". ") + copy.questionText.value_or(QString());
        numbered.push_back(std::move(copy));
    }
    return numbered;
}

// Lays out the scrolling details first, then the area that belongs to the mode. The area stays
// null, and the sheet shows details only, for an exam already purchased in buy mode or for start
// mode without myExams.
OnlineExamInfoContent::OnlineExamInfoContent(OnlineExamInfoSheet sheet, QWidget* parent)
    : QWidget(parent), sheet_(std::move(sheet))
{
    setObjectName(QStringLiteral("onlineExamInfoContent"));
    auto* details = new QWidget;
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(kSideSpacing, Spacing::none, kSideSpacing, Spacing::none);
    column->setSpacing(kRowSpacing);
    buildRows(column);
    buildLessons(column);
    buildTiles(column);
    column->addStretch(1);
    auto* scroll =
        buildScrollBody({.sideways = SidewaysScroll::asNeeded, .objectName = QStringLiteral("onlineExamInfoSheet")});
    scroll->setWidget(details);

    // The sheet is short (nine sixteenths of the window at most): the mode's own area stays in
    // view below the scrolling details, so its buttons are there as the sheet opens.
    QWidget* area = nullptr;
    if (sheet_.type == OnlineExamBottomSheetType::start && sheet_.myExams) {
        area = buildStartArea();
        // The listener comes after buildStartArea because the state handler writes to the
        // countdown labels and the start button without checking that they exist.
        sheet_.myExams->listen(this, [this](const MyOnlineExamListState& state) { onMyExamsState(state); });
    } else if (sheet_.type == OnlineExamBottomSheetType::buy && !sheet_.exam->isPurchased.value_or(false)) {
        area = buildBuyArea();
    }
    auto* sheetColumn = new QVBoxLayout(this);
    sheetColumn->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, kBottomSpacing);
    sheetColumn->setSpacing(kAreaSpacing);
    // Only the scrolling part stretches, so spare height goes to the details and the area below
    // keeps its natural size.
    sheetColumn->addWidget(scroll, 1);
    if (area) {
        auto* aside = new QHBoxLayout;
        aside->setContentsMargins(kSideSpacing, Spacing::none, kSideSpacing, Spacing::none);
        aside->addWidget(area);
        sheetColumn->addLayout(aside);
    }
}

OnlineExamInfoContent::~OnlineExamInfoContent() = default;

// The sheet has to carry at least one of the two controllers when this is called; myExams wins if
// both are there. All time checks of the content go through this clock, so they agree with each
// other.
const ExamClock& OnlineExamInfoContent::examClock() const
{
    if (sheet_.myExams)
        return sheet_.myExams->examClock();
    return sheet_.store->examClock();
}

void OnlineExamInfoContent::buildRows(QVBoxLayout* column)
{
    const OnlineExamListDataEntity& exam = *sheet_.exam;
    // Whatever is not publicExam is shown as private.
    const QString type =
        exam.examType == ExamType::publicExam ? online_exam_texts::publicType : online_exam_texts::privateType;
    column->addWidget(rowLabel(online_exam_texts::titleLabel + exam.title.value_or(QString())));
    column->addWidget(rowLabel(online_exam_texts::ownerLabel + exam.owner.value_or(QString())));
    column->addWidget(rowLabel(QStringLiteral("نوع آزمون: ") + type));
    column->addWidget(rowLabel(QStringLiteral("تعداد تست: ") + numberText(exam.examTestCount)));
    column->addWidget(rowLabel(QStringLiteral("نمره منفی: ") + numberText(exam.negativePoint)));
    // Grade and field lose their whole row when absent, while title, owner and description keep
    // their label with an empty value.
    if (exam.grade)
        column->addWidget(rowLabel(QStringLiteral("مقطع: ") + *exam.grade));
    if (exam.field)
        column->addWidget(rowLabel(QStringLiteral("رشته: ") + *exam.field));
    column->addWidget(rowLabel(QStringLiteral("توضیحات: ") + exam.description.value_or(QString())));
}

void OnlineExamInfoContent::buildLessons(QVBoxLayout* column)
{
    const auto& lessons = sheet_.exam->examLessons;
    if (!lessons || lessons->empty())
        return;
    auto* heading = new TextLabel(QStringLiteral("لیست دروس"), [](const AppTextStyles& s) { return s.px15; });
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    // A coefficient weighs lessons against each other, so a single lesson shows just its question
    // count.
    const bool single = lessons->size() == 1;
    for (std::size_t index = 0; index < lessons->size(); ++index) {
        const OnlineExamLessonsEntity& lesson = (*lessons)[index];
        // Neighbouring boxes alternate in colour: lessons 0 and 2 take the card colour, lesson 1
        // the surface colour.
        auto* box = new RoundedPanel(index % 2 == 0 ? PaletteColor([](const AppColors& c) { return c.card; })
                                                    : PaletteColor([](const AppColors& c) { return c.surface; }),
                                     RoundedPanel::Corners::all(10));
        box->setObjectName(QStringLiteral("lessonBox"));
        auto* inner = new QVBoxLayout(box);
        inner->setSpacing(Spacing::px12);
        inner->addWidget(rowLabel(lesson.lessonCategory.value_or(QString())));
        const QString count = QStringLiteral("تعداد تست: ") + numberText(lesson.testCount);
        if (single) {
            inner->addWidget(rowLabel(count));
        } else {
            auto* line = new QHBoxLayout;
            line->addWidget(rowLabel(QStringLiteral("ضریب: ") + numberText(lesson.lessonCoefficient)));
            line->addStretch(1);
            line->addWidget(rowLabel(count));
            inner->addLayout(line);
        }
        column->addWidget(box);
    }
}

void OnlineExamInfoContent::buildTiles(QVBoxLayout* column)
{
    const OnlineExamListDataEntity& exam = *sheet_.exam;
    std::vector<QWidget*> tiles{
        tile(QStringLiteral("assets/images/ic_start.svg"), QStringLiteral("شروع آزمون"),
             formatIsoAsJalali(exam.startTime, false)),
        tile(QStringLiteral("assets/images/ic_finish.svg"), QStringLiteral("پایان آزمون"),
             formatIsoAsJalali(exam.endTime, false)),
        tile(QStringLiteral("assets/images/ic_time.svg"), QStringLiteral("مدت زمان آزمون"),
             numberText(exam.examDuration) + QStringLiteral(" دقیقه")),
    };
    const bool buy = sheet_.type == OnlineExamBottomSheetType::buy;
    if (buy)
        tiles.push_back(tile(
            QStringLiteral("assets/images/ic_charge_price_new.svg"), QStringLiteral("هزینه شرکت در آزمون"),
            formatPrice(static_cast<double>(exam.examPricePerParticipant.value_or(0))) + QStringLiteral(" تومان")));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(buy ? Spacing::px20 : Spacing::none);
    // Buying adds a fourth tile and makes two rows of two: index 3 lands in row 3 / 2 = 1, column
    // 3 % 2 = 1. The other modes put their three tiles in a single row, which needs no vertical
    // spacing.
    const int columns = buy ? 2 : 3;
    for (std::size_t index = 0; index < tiles.size(); ++index)
        grid->addWidget(tiles[index], static_cast<int>(index) / columns, static_cast<int>(index) % columns);
    column->addSpacing(Spacing::px12);
    column->addLayout(grid);
}

QWidget* OnlineExamInfoContent::buildStartArea()
{
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(Spacing::noMargins);
    row->addWidget(new SvgIcon(
        QStringLiteral("assets/images/ic_time.svg"), [](const AppColors& c) { return c.primary; },
        QSize(kIconSize, kIconSize)));
    countdownLabel_ = rowLabel(QString());
    countdownLabel_->setObjectName(QStringLiteral("countdownLabel"));
    row->addWidget(countdownLabel_, 1);
    countdownText_ = new TextLabel(QString(), [](const AppTextStyles& s) { return s.px16; });
    countdownText_->setObjectName(QStringLiteral("countdownText"));
    row->addWidget(countdownText_);
    row->addSpacing(Spacing::px24);
    startButton_ = new SubmitButton({.title = kStartText,
                                     .onPressed = [this] { onStartPressed(); },
                                     .indicatorSize = kStartIndicator,
                                     .pressableWhileLoading = true});
    startButton_->setObjectName(QStringLiteral("startExamButton"));
    startButton_->setFixedWidth(kStartButtonWidth);
    row->addWidget(startButton_);
    // Fills both labels from the controller's present state, so that they do not depend on a later
    // change to get their first text.
    syncCountdown(sheet_.myExams->state().remainingTime);
    return area;
}

// A start time that is missing or unreadable counts as still ahead; a start equal to now does not.
// showOnlineExamInfoSheet picks the countdown's target by the same rule, and the two have to stay
// in step, or the label would name one end of the exam while the time ran towards the other.
bool OnlineExamInfoContent::startIsAhead() const
{
    const std::optional<QDateTime> start = parseLocalDateTime(sheet_.exam->startTime);
    return !start || *start > examClock().now();
}

// The cast cuts towards zero: 1.9 seconds left count as 1 and 0.9 as 0. A test for less than one
// second therefore means that no full second is left.
std::chrono::seconds OnlineExamInfoContent::secondsUntil(const std::optional<QString>& time) const
{
    return std::chrono::duration_cast<seconds>(timeUntil(time, examClock().now()));
}

// Shows the controller's text if there is one, and otherwise works out the time left itself. The
// label is chosen anew on each call, which is how it turns from the start to the end of the exam
// once the start has passed.
void OnlineExamInfoContent::syncCountdown(const std::optional<QString>& remaining)
{
    const bool towardsStart = startIsAhead();
    countdownLabel_->setText(QStringLiteral("زمان باقی مانده تا ") +
                             (towardsStart ? QStringLiteral("شروع") : QStringLiteral("پایان")) +
                             QStringLiteral(" آزمون"));
    if (remaining) {
        countdownText_->setText(*remaining);
        return;
    }
    const std::optional<QString>& target = towardsStart ? sheet_.exam->startTime : sheet_.exam->endTime;
    // A target that cannot be read leaves the time empty instead of showing a made-up value.
    countdownText_->setText(
        parseLocalDateTime(target) ? online_exam::countdownText(timeUntil(target, examClock().now())) : QString());
}

// The controller outlives its sheets: a load started from a sheet closed since must not open
// under the exam of the sheet shown now.
bool OnlineExamInfoContent::isForOtherExam(const MyOnlineExamListState& state) const
{
    // A state without an exam id counts as foreign. So does any state when the sheet's own exam
    // has no id, since an empty optional differs from a filled one.
    return !state.testsExamId || state.testsExamId != sheet_.exam->id;
}

// Turns the shared controller's states into changes of this sheet. The time states are taken as
// they come, while the question states first have to match this sheet's exam.
void OnlineExamInfoContent::onMyExamsState(const MyOnlineExamListState& state)
{
    switch (state.status) {
    case MyOnlineExamListStateStatus::remainingTime:
        syncCountdown(state.remainingTime);
        break;
    case MyOnlineExamListStateStatus::timeIsUp:
        // When the countdown to the start runs out, it goes on towards the end: for an exam from
        // 10:00 to 11:30 it is started again at 10:00 for 11:30. At 11:30 no full second is left
        // and it stays stopped; without this check it would be restarted for a time already over.
        if (secondsUntil(sheet_.exam->endTime) >= seconds(1))
            sheet_.myExams->startCountdown(sheet_.exam->endTime);
        break;
    case MyOnlineExamListStateStatus::loadingTests:
        if (isForOtherExam(state))
            break;
        startButton_->setLoading(true);
        break;
    case MyOnlineExamListStateStatus::loadedTests:
        if (isForOtherExam(state))
            break;
        startButton_->setLoading(false);
        // An exam without questions leaves the sheet open with a message, since the exam page
        // would have nothing to show.
        if (!state.testItems || state.testItems->empty()) {
            sheet_.appUtil->showToast(this, kNoQuestionsMessage, ToastTone::danger);
            break;
        }
        openExamStartPage(state.testItems);
        break;
    case MyOnlineExamListStateStatus::failedTests:
        if (isForOtherExam(state))
            break;
        startButton_->setLoading(false);
        showFailure(state.testsFailure);
        break;
    default:
        break;
    }
}

// The failure's own message, or the general one for a failure without (an unreadable answer).
void OnlineExamInfoContent::showFailure(const std::optional<DataFailed>& failure)
{
    const AppExceptionPtr error = failure ? failure->error() : nullptr;
    const std::optional<QString> message = error ? AppUtil::failureMessage(*error) : std::nullopt;
    sheet_.appUtil->showToast(this, message.value_or(kLoadFailedMessage), ToastTone::danger);
}

// Goes through the conditions in order: an exam that has ended closes the sheet, a user without a
// name is asked for one, and only then is the start time checked and the questions loaded. The
// page itself opens later, from onMyExamsState.
void OnlineExamInfoContent::onStartPressed()
{
    const OnlineExamListDataEntity& exam = *sheet_.exam;
    if (secondsUntil(exam.endTime) < seconds(1)) {
        // Both are copied before closing, because sheet_ may be gone with the content afterwards,
        // and the message is shown over the opener.
        QPointer<QWidget> context = sheet_.context;
        auto appUtil = sheet_.appUtil;
        closeSheet();
        if (context)
            appUtil->showSnackBar(context, kEndedMessage);
        return;
    }
    const std::optional<profile::ProfileModel> profile = profile::getUserDetails(*sheet_.preferences);
    // A name made of spaces only counts as no name.
    if (!profile || fullName(*profile).trimmed().isEmpty()) {
        showDisplayNameSheet(
            this,
            [self = QPointer(this)](const QVariant& value) {
                // The name sheet reports back later, when this content may already be gone.
                if (self)
                    self->onDisplayNameResult(value);
            },
            sheet_.locator->get<DisplayNameController>(), sheet_.appUtil);
        return;
    }
    // The start is allowed slightly early: with 1.9 seconds to go the value is 1 and the questions
    // load, while at exactly 2 seconds the user is told to wait.
    if (secondsUntil(exam.startTime) < seconds(2) && exam.id)
        startDetached(sheet_.myExams->loadExamTests(*exam.id));
    else
        sheet_.appUtil->showToast(this, kNotYetMessage, ToastTone::danger);
}

// Carries on with the start that was interrupted to ask for a name. An invalid value means that no
// name came back, and nothing happens. Otherwise the opener gets the value first, even if the exam
// cannot be started now.
void OnlineExamInfoContent::onDisplayNameResult(const QVariant& value)
{
    if (!value.isValid())
        return;
    if (sheet_.onResult)
        sheet_.onResult(value);
    const OnlineExamListDataEntity& exam = *sheet_.exam;
    // The times are checked afresh, since the exam may have started or ended while the name sheet
    // was open. Outside that window nothing is loaded and no message appears; the user can press
    // start again.
    if (secondsUntil(exam.startTime) < seconds(2) && secondsUntil(exam.endTime) >= seconds(1) && exam.id)
        startDetached(sheet_.myExams->loadExamTests(*exam.id));
}

// After the frame: the sheet closes first, then the page opens over the opener, whose
// onResult gets the page's result.
void OnlineExamInfoContent::openExamStartPage(std::optional<std::vector<question_bank::TestItemEntity>> questions)
{
    // Numbers this method's own copy; the controller's questions stay as they were loaded.
    if (questions)
        questions = numberedExamQuestions(*questions);
    // The callback needs these after it has closed the sheet, so it captures copies instead of
    // reading sheet_ at that point.
    QPointer<QWidget> context = sheet_.context;
    auto myExams = sheet_.myExams;
    auto onResult = sheet_.onResult;
    OnlineExam exam = sheet_.exam;
    // With this content as the timer's context object the callback is dropped if the content is
    // destroyed before it runs, so no exam page opens for a sheet that has already gone.
    QTimer::singleShot(0, this, [this, context, myExams, onResult, exam, questions = std::move(questions)] {
        myExams->resetCountdown();
        closeSheet();
        // The navigator is looked up from the opener, because this content is on its way out. The
        // opener may have gone as well, hence the guarded pointer and the check below.
        AppNavigator* navigator = context ? AppNavigator::of(context) : nullptr;
        if (!navigator) {
            qCWarning(lcOnlineExam) << "The exam page cannot open: its opener is gone";
            return;
        }
        startDetached(pushExamPage(navigator, questions, exam, onResult));
    });
}

// Walks up the parents to the nearest bottom sheet and closes that one; content placed outside a
// sheet is left alone. Callers take what they still need out of sheet_ beforehand, as the content
// may not survive the call.
void OnlineExamInfoContent::closeSheet()
{
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* route = qobject_cast<BottomSheetRoute*>(ancestor)) {
            route->close();
            return;
        }
    }
}

QWidget* OnlineExamInfoContent::buildBuyArea()
{
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px16);
    buyButton_ = new SubmitButton({.title = kBuyText, .onPressed = [this] { onBuyPressed(); }});
    buyButton_->setObjectName(QStringLiteral("buyExamButton"));
    row->addWidget(buyButton_, 1);
    cartButton_ = new SubmitButton({.title = kAddToCartText, .onPressed = [this] { onCartPressed(); }});
    cartButton_->setObjectName(QStringLiteral("examCartButton"));
    row->addWidget(cartButton_, 1);
    // Comes last because it writes to cartButton_. It also sets the title for an exam that is in
    // the cart already as the sheet opens.
    syncCartButton();
    return area;
}

// Derives the button's look from cartBusy_ and the exam's cart flag, so it has to be called after
// a change to either of them.
void OnlineExamInfoContent::syncCartButton()
{
    cartButton_->setLoading(cartBusy_);
    cartButton_->setTitle(sheet_.exam->isAddedToCart.value_or(false) ? kRemoveFromCartText : kAddToCartText);
}

// Opens the payment sheet over this one. The callbacks can run after this content has gone, so
// they hold guarded pointers and a copy of the sheet's data.
void OnlineExamInfoContent::onBuyPressed()
{
    if (!buyButton_->isEnabled())
        return;
    QPointer<QWidget> context = sheet_.context;
    QPointer<OnlineExamInfoContent> self = this;
    const OnlineExamInfoSheet sheet = sheet_;
    // Off until this payment's opening is over, whatever happens to the payment sheet.
    buyButton_->setEnabled(false);
    // After a wallet payment this sheet closes first, then the message appears over the opener.
    // onBought is called even when both widgets are gone, so the opener's side still learns of the
    // purchase. A missing price is passed as 0, the same amount the price tile shows.
    showPaymentSheet({.context = this,
                      .onWalletPaid =
                          [self, context, sheet] {
                              if (self)
                                  self->closeSheet();
                              if (context)
                                  sheet.appUtil->showSnackBar(context, QStringLiteral("آزمون ") +
                                                                           sheet.exam->title.value_or(QString()) +
                                                                           QStringLiteral(" با موفقیت خریداری شد"));
                              if (sheet.onBought)
                                  sheet.onBought();
                          },
                      .onEnded =
                          [buy = QPointer<SubmitButton>(buyButton_)] {
                              if (buy)
                                  buy->setEnabled(true);
                          },
                      .amount = sheet_.exam->examPricePerParticipant.value_or(0),
                      .id = sheet_.exam->id,
                      .buyItemType = BuyItemType::exam,
                      .showCoupon = true,
                      .locator = sheet_.locator,
                      .clock = sheet_.clock});
}

// Adds the exam to the cart or takes it out, depending on its flag, and closes the sheet on
// success. On failure the sheet stays open and the button becomes usable again.
void OnlineExamInfoContent::onCartPressed()
{
    if (cartBusy_ || !sheet_.store)
        return;
    // Set before the request starts, so that a second press during the wait returns at the check
    // above.
    cartBusy_ = true;
    syncCartButton();
    // The lambda captures nothing and takes all it needs as parameters. Captures would live in the
    // lambda object, which ends with this method, whereas parameters are copied into the
    // coroutine's frame and last across the wait.
    auto change = [](QPointer<OnlineExamInfoContent> self, OnlineExamInfoSheet sheet) -> QCoro::Task<void> {
        // Free again however the change ends, also when the store closed under it (OwnerGone).
        const auto freed = qScopeGuard([self] {
            if (self) {
                self->cartBusy_ = false;
                self->syncCartButton();
            }
        });
        // Read once before the request: the flag may have changed by the time it ends, and the
        // closing message has to name what was asked for.
        const bool removing = sheet.exam->isAddedToCart.value_or(false);
        // Removing goes by the id of the cart entry, adding by the id of the exam.
        auto step = removing ? sheet.store->removeExamFromCart(sheet.exam->itemCartId)
                             : sheet.store->addExamToCart(sheet.exam->id.value_or(0));
        const bool done = co_await std::move(step);
        // The user may have closed the sheet during the wait; the outcome is then not announced.
        if (!self)
            co_return;
        if (!done) {
            // Only the two cart failures are reported. With any other status the store's cart
            // failure need not belong to this request, so the change ends without a message.
            const OnlineExamListState& store = sheet.store->state();
            if (store.status == ListStatus::addToCartFailed || store.status == ListStatus::deleteFromCartFailed)
                self->showFailure(store.cartFailure);
            co_return;
        }
        QPointer<QWidget> context = sheet.context;
        self->closeSheet();
        if (context)
            sheet.appUtil->showSnackBar(context, QStringLiteral("آزمون ") + sheet.exam->title.value_or(QString()) +
                                                     (removing ? QStringLiteral(" از سبد خرید حذف شد")
                                                               : QStringLiteral(" به سبد خرید اضافه شد")));
    };
    startDetached(change(this, sheet_));
}

// Prepares the sheet's data, starts the countdown and opens the content. It returns null, with
// nothing shown, when there is no exam. The services are set before the content is made, because
// the content takes its own copy of the sheet.
BottomSheetRoute* showOnlineExamInfoSheet(OnlineExamInfoSheet sheet)
{
    ServiceLocator& locator = RouteScope::locatorOf(sheet.context, sheet.locator);
    // The resolved locator is kept in the sheet because later steps use it again: the name sheet's
    // controller and the payment sheet both come from it.
    sheet.locator = &locator;
    if (!sheet.clock)
        sheet.clock = &WidgetClock::system();
    locator.fillUnset(sheet.appUtil, sheet.preferences);
    if (!sheet.exam)
        return nullptr;
    // Started before the content exists, since buildStartArea reads the controller's remaining
    // time while it is being built. The target follows the rule of startIsAhead: the start while
    // it is ahead or unreadable, and the end after that.
    if (sheet.type == OnlineExamBottomSheetType::start && sheet.myExams) {
        const std::optional<QDateTime> start = parseLocalDateTime(sheet.exam->startTime);
        const bool towardsStart = !start || *start > sheet.myExams->examClock().now();
        sheet.myExams->startCountdown(towardsStart ? sheet.exam->startTime : sheet.exam->endTime);
    }
    auto* content = new OnlineExamInfoContent(sheet);
    // The content takes at least half the window's height, 400 for a window of 800, however few
    // details the exam has.
    if (QWidget* window = sheet.context ? sheet.context->window() : nullptr)
        content->setMinimumHeight(window->height() / 2);
    auto onResult = sheet.onResult;
    return showAppBottomSheet({.child = content,
                               .context = sheet.context,
                               .title = OnlineExamInfoContent::kTitle,
                               .onClosed = [onResult](const QVariant& result) {
                                   // Closing the sheet without a result is not passed on, so
                                   // onResult is called only with a valid value.
                                   if (onResult && result.isValid())
                                       onResult(result);
                               }});
}

} // namespace zendor::online_exam

#include "moc_online_exam_info_sheet.cpp"
