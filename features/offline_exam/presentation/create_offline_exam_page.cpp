/*
 * Builds the exam form out of text fields, radio buttons and a coefficient box, with one row per
 * course or package, and keeps it in step with the controller. What the user does goes to the
 * controller, whose state changes come back through onState and redraw only the part their status
 * names. Typed duration and negative point are normalised after a pause and stay in their fields
 * until start; row values go to the controller's settings. A press of the start button settles the
 * waiting pauses, gathers the fields into a form and awaits the result. Both coroutines check that
 * the page still exists before touching it after an await.
 */
#include "features/offline_exam/presentation/create_offline_exam_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"

#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/primary_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/domain/exam_field_normalisation.h"
#include "features/offline_exam/offline_exam_log.h"
#include "features/offline_exam/presentation/create_offline_exam_controller.h"
#include "features/offline_exam/presentation/exam_course_settings_row.h"
#include "features/offline_exam/presentation/exam_package_range_row.h"
#include "features/offline_exam/presentation/exam_row_parts.h"
#include "features/offline_exam/presentation/offline_exam_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

namespace texts {
const QString title = QStringLiteral("ساخت آزمون آفلاین");
const QString name = QStringLiteral("نام آزمون دهنده");
const QString durationKind = QStringLiteral("نوع مدت آزمون");
const QString duration = QStringLiteral("مدت(دقیقه)");
const QString negativePoint = QStringLiteral("نمره منفی");
const QString coefficients = QStringLiteral("انتخاب ضریب برای درس ها");
const QString courses = QStringLiteral("لیست دروس");
const QString start = QStringLiteral("شروع");
} // namespace texts

TextLabel* heading(const QString& text, QWidget* parent)
{
    return new TextLabel(
        text, [](const AppTextStyles& s) { return boldTextStyle(s.px15); }, parent);
}

AppTextField* textField(const QString& label, const QString& icon, KeyboardType keyboard, QWidget* parent,
                        std::function<void(const QString&)> onChanged, std::optional<int> maxLength = std::nullopt)
{
    AppTextFieldOptions options;
    options.keyboardType = keyboard;
    options.label = label;
    options.prefixIconAsset = icon;
    options.maxLength = maxLength;
    options.onChanged = std::move(onChanged);
    auto* field = new AppTextField(options, parent);
    field->editor()->setAccessibleName(label);
    return field;
}

// An absent id or an absent list counts as not selected, so callers can pass the state's optional
// lists as they are.
bool contains(const std::optional<model::ImmutableList<qint64>>& list, const question_bank::OptionalId& id)
{
    return id && list && std::find(list->begin(), list->end(), *id) != list->end();
}

} // namespace

CreateOfflineExamPage::CreateOfflineExamPage(std::shared_ptr<CreateOfflineExamController> controller,
                                             std::optional<CourseSelections> selections,
                                             std::optional<QString> majorLabel, std::shared_ptr<AppUtil> appUtil,
                                             WidgetClock& clock, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      majorLabel_(std::move(majorLabel)),
      appUtil_(std::move(appUtil)),
      clock_(clock),
      durationDebounce_(Debouncer::shortDelay, clock),
      negativePointDebounce_(Debouncer::shortDelay, clock)
{
    setObjectName(QStringLiteral("createOfflineExamPage"));
    setAutoFillBackground(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    CustomAppBarOptions bar;
    bar.title = new TextLabel(texts::title, [](const AppTextStyles& s) { return boldTextStyle(s.px16); });
    page->addWidget(new CustomAppBar(bar, this));

    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, this);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::all(Spacing::px16));
    column->setSpacing(Spacing::px12);

    name_ = textField(texts::name, QStringLiteral("assets/images/ic_name.svg"), KeyboardType::name, content, {}, 25);
    column->addWidget(name_);
    column->addWidget(heading(texts::durationKind, content));
    auto* kinds = new QButtonGroup(content);
    timed_ = new QRadioButton(exam_duration::timed, content);
    untimed_ = new QRadioButton(exam_duration::untimed, content);
    for (QRadioButton* kind : {timed_, untimed_}) {
        kind->setAccessibleName(kind->text());
        kinds->addButton(kind);
        // Uses clicked, which setChecked does not emit, so showDuration can set the buttons from
        // the state without sending the choice back to the controller.
        connect(kind, &QRadioButton::clicked, this, [this, kind] { controller_->setExamDuration(kind->text()); });
    }
    duration_ = textField(texts::duration, QStringLiteral("assets/images/ic_time.svg"), KeyboardType::number, content,
                          [this](const QString&) {
                              // Changes made while writing_ is set are the page's own and start no
                              // pause; otherwise a normalised text would ask to be normalised
                              // again. Each keystroke goes through the same debouncer, and the
                              // text is read when the pause ends, not when the key is pressed.
                              if (!writing_)
                                  durationDebounce_.debounce([this] { normaliseDuration(); });
                          });
    column->addWidget(timed_);
    column->addWidget(duration_);
    column->addWidget(untimed_);
    negativePoint_ = textField(texts::negativePoint, QStringLiteral("assets/images/ic_negative_point.svg"),
                               KeyboardType::number, content, [this](const QString&) {
                                   if (!writing_)
                                       negativePointDebounce_.debounce([this] { normaliseNegativePoint(); });
                               });
    column->addWidget(negativePoint_);
    coefficients_ = new QCheckBox(texts::coefficients, content);
    coefficients_->setAccessibleName(texts::coefficients);
    // toggled fires on setChecked too, which is why onState blocks this box's signals. When the
    // box is turned off, the weights are removed before the state changes, so a redraw caused by
    // that change finds them gone already.
    connect(coefficients_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            controller_->removeAllWeights();
        controller_->setCourseWeightEnabled(on);
    });
    column->addWidget(coefficients_);
    column->addWidget(heading(texts::courses, content));
    auto* list = new QWidget(content);
    courseList_ = new QVBoxLayout(list);
    courseList_->setContentsMargins(Spacing::noMargins);
    column->addWidget(list);

    PrimaryButtonOptions startOptions;
    startOptions.title = texts::start;
    startOptions.onPressed = [this] { start(); };
    auto* startButton = new PrimaryButton(startOptions, content);
    startButton->setObjectName(QStringLiteral("startOfflineExamButton"));
    startButton->setAccessibleName(texts::start);
    column->addWidget(startButton);
    column->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    // Shows the starting state once by hand, now that the buttons and the duration field exist.
    // The counts are loaded last because loadCounts ends in showCourseList, which needs
    // courseList_ in place.
    showDuration();
    controller_->listen(this, [this](const CreateOfflineExamState& state) { onState(state); });
    startDetached(loadCounts(std::move(selections)));
}

CreateOfflineExamPage::~CreateOfflineExamPage() = default;

// Waits for the controller to count the questions, then draws the course list for the first time.
// The page may be closed during the wait: the local shared pointer keeps the controller alive for
// the rest of the coroutine, and self turns null once the page is destroyed. A failed count is
// logged and shown as a message, yet the list is still drawn from the selections the controller
// holds.
GuardedTask<void> CreateOfflineExamPage::loadCounts(std::optional<CourseSelections> selections)
{
    const QPointer<CreateOfflineExamPage> self(this);
    const std::shared_ptr<CreateOfflineExamController> controller = controller_;
    bool failed = false;
    try {
        auto counts = controller->initQuestionCounts(std::move(selections));
        co_await std::move(counts);
    } catch (const std::exception& error) {
        qCWarning(lcOfflineExam) << "Counting the chosen questions failed:" << error.what();
        failed = true;
    }
    // Has to come before appUtil_ or any other member is used, since they went away with the page.
    // The failure is carried here in a flag so that the message too is shown only after this
    // check.
    if (!self)
        co_return;
    if (failed)
        appUtil_->showSnackBar(this, kOfflineExamBuildFailed);
    showCourseList();
}

// The status says which part of the state changed, and only that part is redrawn. A courseWeight
// change touches two places: the box itself and the list, whose course rows show or hide their
// coefficient field by it. The initial status redraws nothing.
void CreateOfflineExamPage::onState(const CreateOfflineExamState& state)
{
    if (state.status == CreateOfflineExamStateStatus::examDuration)
        showDuration();
    if (state.status == CreateOfflineExamStateStatus::courseWeight) {
        // Without the blocker, setChecked would emit toggled and call the controller again from
        // inside its own state change.
        const QSignalBlocker block(coefficients_);
        coefficients_->setChecked(state.courseWeight == true);
    }
    if (state.status == CreateOfflineExamStateStatus::courseSelected ||
        state.status == CreateOfflineExamStateStatus::packageSelected ||
        state.status == CreateOfflineExamStateStatus::courseWeight)
        showCourseList();
}

// Makes the buttons and the duration field match the state. An absent duration kind equals neither
// text, so the field is hidden then as well. Leaving the timed kind also empties the field, so a
// duration typed earlier does not reach the form.
void CreateOfflineExamPage::showDuration()
{
    const bool timed = controller_->state().examDuration == exam_duration::timed;
    timed_->setChecked(timed);
    untimed_->setChecked(controller_->state().examDuration == exam_duration::untimed);
    duration_->setVisible(timed);
    if (!timed) {
        // A pause still running would normalise the field after it has been emptied, so it is
        // cancelled first.
        durationDebounce_.cancel();
        exam_row::writeQuietly(duration_, QString(), writing_);
    }
}

ExamCourseSettingsRow* CreateOfflineExamPage::courseRow(qint64 courseId) const
{
    const auto found = courseRows_.find(courseId);
    return found == courseRows_.end() ? nullptr : found->second;
}

// Gives null for a package without a row, which includes the packages of a ticked course:
// showCourseList drops their rows.
ExamPackageRangeRow* CreateOfflineExamPage::packageRow(qint64 packageId) const
{
    const auto found = packageRows_.find(packageId);
    return found == packageRows_.end() ? nullptr : found->second;
}

// Rows are kept while their course or package stays listed, so what is typed survives a
// tick elsewhere; each gets its inputs anew.
void CreateOfflineExamPage::showCourseList()
{
    const CreateOfflineExamState& state = controller_->state();
    QWidget* list = courseList_->parentWidget();
    // Collects the package rows listed in this pass. At the end it replaces packageRows_, and the
    // rows found only in the old map are deleted.
    std::map<qint64, ExamPackageRangeRow*> shownPackages;
    // The next free place in the layout, shared by courses and packages. For an unticked course
    // with two packages followed by another course, the first course gets 0, its packages 1 and 2,
    // and the second course 3.
    int position = 0;
    if (controller_->selections()) {
        for (const auto& [courseId, selection] : *controller_->selections()) {
            // A selection without an id is skipped, as rows, settings and ticks are all keyed by
            // the id.
            if (!courseId)
                continue;
            const qint64 id = *courseId;
            const bool courseTicked = contains(state.selectedCoursesIds, courseId);
            const ExamCourseRowInputs inputs{courseTicked, state.courseWeight == true, selection.course,
                                             CreateOfflineExamController::settingNumber(
                                                 controller_->courseSettings().find(id), exam_setting::count)};
            // A reference into the map: a new id starts as a null pointer, and the row made below
            // is stored through the reference without a second lookup.
            ExamCourseSettingsRow*& row = courseRows_[id];
            if (!row) {
                ExamCourseRowCallbacks callbacks;
                // The callbacks capture the id rather than the row, and they are given only once,
                // when the row is made; later passes change just the inputs. On an untick the
                // settings are cleared before the selection changes, so the redraw that follows
                // does not read the old ones.
                callbacks.tickedChanged = [this, id](bool ticked) {
                    if (!ticked)
                        controller_->clearCourseSettings(id);
                    controller_->selectExamCourse(ticked, id);
                };
                callbacks.coefficientChanged = [this, id](const QString& t) {
                    controller_->setCourseSetting(id, t, exam_setting::weight);
                };
                callbacks.randomCountChanged = [this, id](const QString& t) {
                    controller_->setCourseSetting(id, t, exam_setting::random);
                };
                row = new ExamCourseSettingsRow(inputs, std::move(callbacks), clock_, list);
            } else {
                row->setInputs(inputs);
            }
            // Inserting a row the layout already holds moves it to this place, so kept rows and
            // new ones end up in the order of the selections.
            courseList_->insertWidget(position++, row);
            // A ticked course is taken whole, so its packages are not offered on their own. Their
            // rows stay out of shownPackages and are deleted below.
            if (courseTicked)
                continue;
            for (const auto& [packageId, title] : selection.packages) {
                if (!packageId)
                    continue;
                const qint64 pid = *packageId;
                // The last input is a function, so the row can look up its package's settings as
                // they are at the time of the call, not as they were in this pass.
                const ExamPackageRowInputs packageInputs{
                    contains(state.selectedPackagesIds, packageId), title,
                    CreateOfflineExamController::settingNumber(controller_->packageSettings().find(pid),
                                                               exam_setting::count),
                    [controller = controller_.get(), pid] { return controller->packageSettings().find(pid); }};
                // Looked up without adding an entry, because packageRows_ must keep describing the
                // previous pass until the comparison at the end. A new row goes into shownPackages
                // only.
                ExamPackageRangeRow* packageRow = packageRows_.count(pid) ? packageRows_[pid] : nullptr;
                if (!packageRow) {
                    ExamPackageRowCallbacks callbacks;
                    callbacks.tickedChanged = [this, pid](bool ticked) {
                        if (!ticked)
                            controller_->clearPackageSettings(pid);
                        controller_->selectExamPackage(ticked, pid);
                    };
                    callbacks.fromChanged = [this, pid](const std::optional<QString>& t) {
                        controller_->setPackageSetting(pid, t, exam_setting::from);
                    };
                    callbacks.toChanged = [this, pid](const std::optional<QString>& t) {
                        controller_->setPackageSetting(pid, t, exam_setting::to);
                    };
                    callbacks.totalChanged = [this, pid](const std::optional<QString>& t) {
                        controller_->setPackageSetting(pid, t, exam_setting::total);
                    };
                    packageRow = new ExamPackageRangeRow(packageInputs, std::move(callbacks), clock_, list);
                } else {
                    packageRow->setInputs(packageInputs);
                }
                shownPackages[pid] = packageRow;
                courseList_->insertWidget(position++, packageRow);
            }
        }
    }
    // A package row made anew later reads its settings back from the builder.
    for (auto& [pid, row] : packageRows_) {
        // deleteLater keeps the widget alive until control is back in the event loop, as this pass
        // may run while a row's signal is still being handled.
        if (!shownPackages.count(pid))
            row->deleteLater();
    }
    packageRows_ = std::move(shownPackages);
}

void CreateOfflineExamPage::normaliseDuration()
{
    // The namespace is needed: inside the class the plain name means this method, which takes no
    // text and hides the free function.
    exam_row::writeQuietly(duration_, offline_exam::normaliseDuration(duration_->text()), writing_);
}

void CreateOfflineExamPage::normaliseNegativePoint()
{
    exam_row::writeQuietly(negativePoint_, offline_exam::normaliseNegativePoint(negativePoint_->text()), writing_);
}

// "شروع" acts on settled values: what is still waiting for its pause is normalised first.
void CreateOfflineExamPage::settlePending()
{
    // The pause is cancelled before its work is done here, so the same text is not normalised a
    // second time when the time runs out.
    if (durationDebounce_.isPending()) {
        durationDebounce_.cancel();
        normaliseDuration();
    }
    if (negativePointDebounce_.isPending()) {
        negativePointDebounce_.cancel();
        normaliseNegativePoint();
    }
    // Rows hand their normalised values to the controller only when their pause ends. A
    // coefficient typed just before the press would otherwise be missing from the settings the
    // exam is built from.
    for (const auto& [id, row] : courseRows_)
        row->settlePending();
    for (const auto& [id, row] : packageRows_)
        row->settlePending();
}

// Settling comes first because startExam reads the field texts straight away, and the controller's
// checks use the settings the rows have reported.
void CreateOfflineExamPage::start()
{
    settlePending();
    startDetached(startExam());
}

// Copies all it needs from the page before the wait, so the build does not depend on the fields or
// on the page staying open. If the page is gone when the result arrives, neither a message nor the
// exam is shown.
GuardedTask<void> CreateOfflineExamPage::startExam()
{
    const QPointer<CreateOfflineExamPage> self(this);
    const std::shared_ptr<CreateOfflineExamController> controller = controller_;
    OfflineExamForm form;
    form.testerName = name_->text();
    form.duration = duration_->text();
    form.negativePoint = negativePoint_->text();
    form.majorLabel = majorLabel_;
    auto start = controller->startOfflineExam(std::move(form));
    const OfflineExamStart outcome = co_await std::move(start);
    if (!self)
        co_return;
    // A message wins over an exam. With neither, an earlier press is still building, and this one
    // ends without a sign.
    if (outcome.message)
        appUtil_->showSnackBar(this, *outcome.message);
    else if (outcome.exam) {
        // The page may stand outside a navigator; then nothing is opened.
        if (AppNavigator* navigator = AppNavigator::of(this))
            navigator->pushNamed(routes::offlineExamStart, std::any(outcome.exam));
    }
}

} // namespace zendor::offline_exam

#include "moc_create_offline_exam_page.cpp"
