/*
 * Runs a two-step form in a stack that shows either a "no packages" message or a stepper of majors
 * and courses. Taps go to the controller, and the state it emits comes back through onState, which
 * rebuilds just the step contents that the status calls for. The page keeps no copy of the
 * choices: the fill methods read them from the controller. The next button starts a coroutine that
 * checks the choices, loads the packages of the ticked courses and pushes the builder route with
 * them.
 */
#include "features/offline_exam/presentation/offline_exam_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"

#include "core/widget/app_util.h"
#include "core/widget/primary_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/vertical_stepper.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/offline_exam_log.h"
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "features/offline_exam/presentation/offline_exam_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

namespace texts {
const QString noPackage = QStringLiteral(
    "بسته ای برای نمایش وجود ندارد\nلطفا بسته ای خریداری کرده و یا اگر خریداری کرده اید، آن را دانلود نمایید");
const QString majorStep = QStringLiteral("انتخاب مقطع-رشته");
const QString courseStep = QStringLiteral("انتخاب درس");
const QString next = QStringLiteral("مرحله بعد");
const QString incomplete = QStringLiteral("لطفا تمامی بخش ها را تکمیل کنید");
} // namespace texts

// Absent data and an empty list of majors count alike, so both lead to the message.
bool hasMajors(const OfflineExamState& state)
{
    return state.reviewData && !state.reviewData->majors.empty();
}

} // namespace

OfflineExamPage::OfflineExamPage(std::shared_ptr<OfflineExamController> controller, std::shared_ptr<AppUtil> appUtil,
                                 WidgetClock& clock, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), appUtil_(std::move(appUtil)), clock_(clock)
{
    setObjectName(QStringLiteral("offlineExamPage"));
    // The order of adding matters: onState switches by index, with the message at 0 and the form
    // at 1.
    stack_ = new QStackedLayout(this);

    auto* message = new TextLabel(
        texts::noPackage, [](const AppTextStyles& s) { return boldTextStyle(s.px15); }, this);
    message->setObjectName(QStringLiteral("noPackageMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    stack_->addWidget(message);

    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, this);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::all(Spacing::px16));
    stepper_ = new VerticalStepper(
        {texts::majorStep, texts::courseStep}, [this](int step) { controller_->goToOfflineExamStep(step); }, content);
    column->addWidget(stepper_);
    PrimaryButtonOptions next;
    next.title = texts::next;
    next.onPressed = [this] { startDetached(leaveStep()); };
    auto* nextButton = new PrimaryButton(next, content);
    nextButton->setObjectName(QStringLiteral("nextStepButton"));
    nextButton->setAccessibleName(texts::next);
    column->addWidget(nextButton);
    column->addStretch(1);
    scroll->setWidget(content);
    stack_->addWidget(scroll);

    showSteps(controller_->state());
    // Listening starts before the load, so the state that the load emits cannot be missed. The
    // call above draws the state the controller already has.
    controller_->listen(this, [this](const OfflineExamState& state) { onState(state); });
    startDetached(controller_->loadOfflineExamData());
}

OfflineExamPage::~OfflineExamPage() = default;

// The status tells what changed, and the tests below can overlap. For example, a step status with
// currentStep 1 updates the stepper and refills the courses but leaves the majors alone, while
// loadData refreshes everything.
void OfflineExamPage::onState(const OfflineExamState& state)
{
    if (state.status == OfflineExamStateStatus::loadData) {
        stack_->setCurrentIndex(hasMajors(state) ? 1 : 0);
        fillMajors();
        fillCourses();
    }
    if (state.status == OfflineExamStateStatus::loadData || state.status == OfflineExamStateStatus::step)
        showSteps(state);
    if (state.status == OfflineExamStateStatus::majorRadio ||
        (state.status == OfflineExamStateStatus::step && state.currentStep == 0))
        fillMajors();
    if (state.status == OfflineExamStateStatus::courseCheckBox ||
        (state.status == OfflineExamStateStatus::step && state.currentStep == 1))
        fillCourses();
}

void OfflineExamPage::showSteps(const OfflineExamState& state)
{
    stepper_->setCurrentStep(state.currentStep);
    stepper_->setActive(0, state.majorRadioGroup.has_value());
    // A step is active once it has an answer. An absent course list and an empty one both leave
    // the second step inactive.
    stepper_->setActive(1, state.courses && !state.courses->empty());
}

// The widget is made without a parent and handed to the stepper. Each refill starts from this
// empty widget, so rows from an earlier state are not repeated.
QWidget* OfflineExamPage::newStepContent(int index)
{
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(Spacing::noMargins);
    rows->setSpacing(Spacing::px4);
    stepper_->setContent(index, content);
    return content;
}

void OfflineExamPage::fillMajors()
{
    const OfflineExamState& state = controller_->state();
    QWidget* body = newStepContent(0);
    stepper_->setActive(0, state.majorRadioGroup.has_value());
    // The empty content is already in place here, so without data the step shows no rows.
    if (!state.reviewData)
        return;
    // The group makes the radios exclusive, and as a child of the body it is deleted together with
    // them.
    auto* group = new QButtonGroup(body);
    for (const auto& [majorId, label] : state.reviewData->majors) {
        auto* radio = new QRadioButton(label.value_or(QString()), body);
        radio->setAccessibleName(label.value_or(QString()));
        radio->setChecked(state.majorRadioGroup == majorId);
        group->addButton(radio);
        // clicked is not emitted by setChecked, so filling the list chooses nothing. The id is
        // copied because the loop's reference points into state that a later emit may replace.
        connect(radio, &QRadioButton::clicked, this, [this, id = majorId] { chooseMajor(id); });
        body->layout()->addWidget(radio);
    }
}

void OfflineExamPage::fillCourses()
{
    const OfflineExamState& state = controller_->state();
    QWidget* body = newStepContent(1);
    stepper_->setActive(1, state.courses && !state.courses->empty());
    for (const auto& [courseId, title] : controller_->coursesOfChosenMajor()) {
        auto* box = new QCheckBox(title.value_or(QString()), body);
        box->setAccessibleName(title.value_or(QString()));
        // The tick is set before toggled is connected. In the other order, restoring a ticked
        // course would call the controller as if the user had tapped it.
        box->setChecked(state.courses &&
                        std::find(state.courses->begin(), state.courses->end(), courseId) != state.courses->end());
        connect(box, &QCheckBox::toggled, this,
                [this, id = courseId](bool ticked) { controller_->toggleExamCourse(id, ticked); });
        body->layout()->addWidget(box);
    }
}

// The choice is stored at once, but the move to the courses waits for stepDelay, 300 ms. A new tap
// replaces the timer held from the one before, and the page owns that timer.
void OfflineExamPage::chooseMajor(question_bank::OptionalId majorId)
{
    controller_->selectExamMajor(majorId);
    stepTimer_ = clock_.startOneShot(stepDelay, [this] { controller_->goToOfflineExamStep(1); });
}

GuardedTask<void> OfflineExamPage::leaveStep()
{
    // The outer optional tells whether a major is chosen and the inner one whether it has a title,
    // so a chosen major without a title still passes the check below.
    const std::optional<question_bank::OptionalTitle> major = controller_->chosenMajorLabel();
    std::optional<std::vector<question_bank::OptionalId>> ids = controller_->coursesToHandOver();
    if (!major || !ids) {
        appUtil_->showSnackBar(this, texts::incomplete);
        co_return;
    }
    // The flag is set before the first suspension, so another tap during the load ends here
    // instead of pushing a second builder page.
    if (leaving_)
        co_return;
    leaving_ = true;
    // The page can be destroyed while the load is suspended. The coroutine keeps its own share of
    // the controller, and no member may be touched after the wait until self has been checked.
    const QPointer<OfflineExamPage> self(this);
    const std::shared_ptr<OfflineExamController> controller = controller_;
    std::optional<CourseSelections> selections;
    try {
        auto load = controller->loadCourseSelections(std::move(ids));
        selections = co_await std::move(load);
    } catch (const std::exception& error) {
        // A thrown error leaves selections empty, so it ends in the same message as a load that
        // returns none.
        qCWarning(lcOfflineExam) << "Preparing the chosen courses failed:" << error.what();
    }
    if (!self)
        co_return;
    // Cleared on success and failure alike, so the button works again after an error or on return
    // from the builder.
    leaving_ = false;
    if (!selections) {
        appUtil_->showSnackBar(this, kOfflineExamBuildFailed);
        co_return;
    }
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->pushNamed(routes::createOfflineExam,
                             RouteArgumentList{std::any(std::optional<CourseSelections>(*selections)),
                                               std::any(std::optional<QString>(*major))});
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_page.cpp"
