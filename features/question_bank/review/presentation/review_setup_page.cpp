/*
 * Shows the review setup as a wizard of four steps and opens the chosen review. The page keeps no
 * choices of its own: a click goes to the controller, and the new state comes back through
 * onState, which redraws only the affected steps. In the first three steps a one-shot timer then
 * moves on to the next one. The start button asks the controller for the complete choice, looks up
 * a saved position and, if there is one, lets the user resume or restart before the route is
 * pushed.
 */
#include "features/question_bank/review/presentation/review_setup_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/base/widget_clock.h"

#include "core/base/widget_clock.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/asset_picture.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/dialog_route.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/single_choice.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/vertical_stepper.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/review/data/review_position_store.h"
#include "features/question_bank/review/presentation/review_texts.h"
#include "features/question_bank/review/review_log.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::question_bank {

namespace {

// Tied to the titles given to the stepper, the table in selectionStatus and the cases in
// choiceList; a new step has to be added to all of them.
constexpr int kStepCount = 4;

// Only the clock has a fallback. The preferences and appUtil are dereferenced as given, so the
// caller must supply them.
ReviewSetupPageServices withClock(ReviewSetupPageServices services)
{
    if (!services.clock)
        services.clock = &WidgetClock::system();
    return services;
}

ReviewStateStatus selectionStatus(int step)
{
    constexpr ReviewStateStatus statuses[] = {ReviewStateStatus::majorRadio, ReviewStateStatus::courseRadio,
                                              ReviewStateStatus::packageRadio, ReviewStateStatus::methodRadio};
    // There is no range check: the step must be 0 to 3.
    return statuses[step];
}

QRadioButton* radioRow(const QString& label, bool checked, QWidget* parent)
{
    auto* radio = new QRadioButton(label, parent);
    radio->setAccessibleName(label);
    radio->setChecked(checked);
    radio->setAutoExclusive(false); // the state, not the toolkit, says which row is chosen
    reportAsSingleChoice(*radio);
    return radio;
}

bool isChosen(const std::optional<ReviewChoice>& chosen, const OptionalId& id)
{
    return chosen && chosen->id == id;
}

} // namespace

ReviewSetupPage::ReviewSetupPage(std::shared_ptr<ReviewController> controller, ReviewSetupPageServices services)
    : controller_(std::move(controller)), services_(withClock(std::move(services))), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("reviewSetupPage"));
    column_->setContentsMargins(Spacing::noMargins);
    buildBody(controller_->state());
    // Listening has to begin before the load starts, since a load can finish inside the call and
    // its state would otherwise be missed.
    controller_->listen(this, [this](const ReviewState& state) { onState(state); });
    startDetached(controller_->loadSetup());
}

ReviewSetupPage::~ReviewSetupPage() = default;

void ReviewSetupPage::onState(const ReviewState& state)
{
    // Loaded data can switch between the empty message and the wizard, so the whole body is made
    // again.
    if (state.status == ReviewStateStatus::loadData)
        buildBody(state);
    // Without a stepper the empty message is on screen and there is nothing to update.
    if (!stepper_)
        return;
    if (state.status == ReviewStateStatus::loadData || state.status == ReviewStateStatus::step)
        showSteps(state);
    // A courseRadio state redraws only step 1, and a step state with currentStep 2 redraws only
    // step 2. So after a new major the course list is not refreshed at once, but when the move to
    // step 1 arrives. A failure matches nothing and leaves the page as it is.
    for (int step = 0; step < kStepCount; ++step) {
        if (state.status == selectionStatus(step) ||
            (state.status == ReviewStateStatus::step && state.currentStep == step))
            rebuildStep(step, state);
    }
}

void ReviewSetupPage::buildBody(const ReviewState& state)
{
    // The stepper and the start button are inside the body and die with it, so both pointers are
    // cleared before the early return below can leave them dangling.
    delete body_;
    stepper_ = nullptr;
    startButton_ = nullptr;
    // Also true before the first load has finished, so the page opens with the empty message
    // unless the controller already holds data.
    if (!state.reviewData || state.reviewData->majors.empty()) {
        auto* empty = new TextLabel(
            review_texts::emptySetupTitle + QStringLiteral("\n") + review_texts::emptySetupHint,
            [](const AppTextStyles& s) { return s.px15; }, this);
        empty->setObjectName(QStringLiteral("reviewSetupEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        body_ = empty;
        column_->addWidget(body_, 1);
        return;
    }
    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, this);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::all(Spacing::px16));
    // The order of the titles sets the step numbers: 0 major, 1 course, 2 package, 3 method.
    stepper_ = new VerticalStepper(
        {review_texts::majorStep, review_texts::courseStep, review_texts::packageStep, review_texts::methodStep},
        [this](int step) { controller_->goToStep(step); }, content);
    column->addWidget(stepper_);
    startButton_ = new PrimaryButton({.title = review_texts::start, .onPressed = [this] { startReview(); }}, content);
    startButton_->setAccessibleName(review_texts::start);
    column->addWidget(startButton_);
    column->addStretch(1);
    scroll->setWidget(content);
    body_ = scroll;
    column_->addWidget(body_, 1);
    // Fills all the steps once, because later states redraw only the step they concern.
    for (int step = 0; step < kStepCount; ++step)
        rebuildStep(step, state);
    showSteps(state);
}

// A step is active when it has a choice, whichever step is current. After a move to step 2 with a
// major and a course chosen, steps 0 and 1 are active and 2 and 3 are not.
void ReviewSetupPage::showSteps(const ReviewState& state)
{
    stepper_->setCurrentStep(static_cast<int>(state.currentStep));
    stepper_->setActive(0, state.majorRadioGroup.has_value());
    stepper_->setActive(1, state.courseRadioGroup.has_value());
    stepper_->setActive(2, state.packageRadioGroup.has_value());
    stepper_->setActive(3, state.methodRadioGroup.has_value());
}

void ReviewSetupPage::rebuildStep(int step, const ReviewState& state)
{
    stepper_->setContent(step, choiceList(step, state));
}

QWidget* ReviewSetupPage::choiceList(int step, const ReviewState& state)
{
    // Created without a parent, since the finished list is handed to the stepper through
    // setContent.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(Spacing::noMargins);
    // The helper captures this call's locals by reference and is used only while the list is
    // built. The onChosen callback lives on in the connection, so the lambdas passed in must
    // capture by value.
    const auto addChoice = [&](const QString& label, bool checked, std::function<void()> onChosen) {
        QRadioButton* radio = radioRow(label, checked, list);
        connect(radio, &QRadioButton::clicked, this, [onChosen = std::move(onChosen)] { onChosen(); });
        rows->addWidget(radio);
        return radio;
    };
    if (!state.reviewData)
        return list;
    switch (step) {
    case 0:
        for (const auto& [id, label] : state.reviewData->majors) {
            ReviewChoice choice{.id = id, .label = label.value_or(QString())};
            addChoice(choice.label, isChosen(state.majorRadioGroup, id), [this, choice] {
                // The choice is recorded before the timer starts, so goToStep(1) finds the major
                // in the state and keeps it.
                controller_->selectMajor(choice);
                advanceLater(1);
            });
        }
        break;
    case 1:
        for (const auto& [id, title] : controller_->coursesOfChosenMajor()) {
            ReviewChoice choice{.id = id, .label = title.value_or(QString())};
            addChoice(choice.label, isChosen(state.courseRadioGroup, id), [this, choice] {
                controller_->selectCourse(choice);
                advanceLater(2);
            });
        }
        break;
    case 2:
        for (const auto& [id, title] : controller_->packagesOfChosenCourse()) {
            // A package without an id cannot be chosen, as selectPackage needs a plain number; it
            // is left out of the list.
            if (!id)
                continue;
            const qint64 packageId = *id;
            addChoice(title.value_or(QString()), state.packageRadioGroup == packageId, [this, packageId] {
                controller_->selectPackage(packageId);
                advanceLater(3);
            });
        }
        break;
    // Step 3. A method can have several labels, each with its own icon and row, and the row is
    // matched by label. No timer is needed because selectMethod already goes to step 3 itself.
    default:
        for (const auto& [method, labels] : state.reviewData->reviewMethod) {
            for (const auto& [label, icon] : labels) {
                auto* row = new QHBoxLayout;
                row->setSpacing(Spacing::px8);
                row->addWidget(new AssetPicture(icon, AssetPicture::Fit::contain, QSize(24, 24), list));
                QRadioButton* radio = radioRow(label, state.methodRadioGroup == label, list);
                // The click comes later, when the state this label belongs to may have been
                // replaced, so the handler gets its own copy.
                const QString chosen = label;
                connect(radio, &QRadioButton::clicked, this, [this, chosen] { controller_->selectMethod(chosen); });
                row->addWidget(radio, 1);
                rows->addLayout(row);
            }
        }
        break;
    }
    return list;
}

void ReviewSetupPage::advanceLater(int step)
{
    // The chosen row stays in view for kAdvanceDelay before the wizard moves. The timer's handle
    // is kept in advance_, and a new choice overwrites it.
    advance_ = services_.clock->startOneShot(kAdvanceDelay, [this, step] { controller_->goToStep(step); });
}

void ReviewSetupPage::startReview()
{
    const std::optional<ReviewStart> start = controller_->reviewStart();
    if (!start) {
        services_.appUtil->showSnackBar(this, review_texts::incompleteChoices);
        return;
    }
    // Set while the resume dialog is open, so another press of the start button does not open a
    // second one.
    if (starting_)
        return;
    const std::optional<qint64> saved =
        ReviewPositionStore(*services_.preferences).getSavedReviewPosition(start->reviewMethod, start->testPackageId);
    // With nothing saved there is nothing to ask, and the review starts from the beginning. An
    // unreadable text ends up here too, because the store then reports none.
    if (!saved) {
        openReview(*start, true);
        return;
    }
    starting_ = true;
    const QPointer<ReviewSetupPage> self(this);
    // Keeps a copy of the start, so the answer applies to the review the question was about, and a
    // guarded pointer in case the page is gone by then.
    const auto choose = [self, start = *start](bool restart) {
        if (!self)
            return;
        // Takes whatever is on top of the overlay, so it has to run while the dialog is still
        // there, before openReview pushes the route.
        OverlayHost::of(self).popTop();
        self->starting_ = false;
        self->openReview(start, restart);
    };
    auto* restart = new PrimaryButton({.title = review_texts::restart, .onPressed = [choose] { choose(true); }});
    auto* resume = new PrimaryButton({.title = review_texts::resume, .onPressed = [choose] { choose(false); }});
    restart->setAccessibleName(review_texts::restart);
    resume->setAccessibleName(review_texts::resume);
    DialogRoute* dialog =
        DialogHelper(this).openAppDialog({restart, resume}, review_texts::resumeMessage, review_texts::resumeTitle);
    // If no dialog was opened, the flag is released at once. Otherwise the destroyed signal
    // releases it, which also covers a dialog closed without an answer; without that the start
    // button would stay dead.
    if (!dialog)
        starting_ = false;
    else
        connect(dialog, &QObject::destroyed, this, [this] { starting_ = false; });
}

void ReviewSetupPage::openReview(const ReviewStart& start, bool restart)
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator) {
        qCWarning(lcReview) << "The review setup is not on a navigator; the review cannot open";
        return;
    }
    // The arguments are told apart by position, and std::any gives a value back only under its
    // exact type. The order and types here, such as the optional around the title, must therefore
    // match what the route reads.
    navigator->pushNamed(routes::reviewTestPackage,
                         RouteArgumentList{std::any(std::optional<QString>(start.title)), std::any(start.testPackageId),
                                           std::any(start.courseId), std::any(start.reviewMethod), std::any(restart)});
}

} // namespace zendor::question_bank

#include "moc_review_setup_page.cpp"
