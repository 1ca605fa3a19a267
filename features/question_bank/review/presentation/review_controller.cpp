/*
 * Drives the review setup as a chain of dependent choices: major, course, package and method. They
 * live in one state value that is replaced on each change, and its status tells a listener what
 * kind of change it was. Loading supplies the data, a selection records a choice and clears those
 * that depend on it, and moving to a step drops the choices from that step on, except the method
 * at step 3. The chosen ids are resolved against the loaded data only when a list or the finished
 * review is asked for.
 */
#include "features/question_bank/review/presentation/review_controller.h"

#include "core/base/detached_task.h"
#include "features/question_bank/review/review_log.h"

#include <QPointer>

namespace zendor::question_bank {
namespace {

// The state keeps the method as its shown label, so the method has to be searched for. If two
// methods shared a label, the first would win.
std::optional<ReviewMethod> methodOfLabel(const ReviewData& data, const QString& label)
{
    for (const auto& [method, labels] : data.reviewMethod) {
        if (labels.contains(label))
            return method;
    }
    return std::nullopt;
}

} // namespace

ReviewController::ReviewController(LocalDataSource& localData) : Controller(ReviewState{}), packages_(localData)
{
}

GuardedTask<> ReviewController::loadSetup()
{
    // The controller may be destroyed while the load is suspended. After the co_await, members may
    // be used only if this guard is still set.
    const QPointer<ReviewController> guard(this);
    try {
        auto load = packages_.loadReviewData();
        ReviewData data = co_await std::move(load);
        if (guard)
            emitState(state().withChanges(model::change(&ReviewState::status, ReviewStateStatus::loadData),
                                          model::change(&ReviewState::reviewData, std::move(data))));
    } catch (const std::exception& error) {
        qCWarning(lcReview) << "Loading the review setup failed:" << error.what();
        if (guard)
            emitState(state().withChanges(model::change(&ReviewState::status, ReviewStateStatus::failure)));
    }
}

// Builds a fresh state and copies over only what still holds. Step 2, for example, keeps the major
// and the course and drops the package and the method; step 0 drops all four.
void ReviewController::goToStep(qint64 step)
{
    const ReviewState& current = state();
    ReviewState next{.status = ReviewStateStatus::step, .reviewData = current.reviewData, .currentStep = step};
    if (step > 0)
        next.majorRadioGroup = current.majorRadioGroup;
    if (step > 1)
        next.courseRadioGroup = current.courseRadioGroup;
    if (step > 2)
        next.packageRadioGroup = current.packageRadioGroup;
    if (step == 3)
        next.methodRadioGroup = current.methodRadioGroup;
    // The reference taken above points at the state being replaced here, so everything needed from
    // it is copied before this call.
    emitState(std::move(next));
    // After the step: a load whose database work is already done finishes inside this call.
    if (step == 0)
        startDetached(loadSetup());
}

// Builds a new state instead of changing the old one, so the course, package and method fall back
// to none. They were picked from lists that depend on the former major.
void ReviewController::selectMajor(ReviewChoice major)
{
    emitState(ReviewState{.status = ReviewStateStatus::majorRadio,
                          .reviewData = state().reviewData,
                          .currentStep = state().currentStep,
                          .majorRadioGroup = std::move(major)});
}

void ReviewController::selectCourse(ReviewChoice course)
{
    emitState(state().withChanges(model::change(&ReviewState::status, ReviewStateStatus::courseRadio),
                                  model::change(&ReviewState::courseRadioGroup, std::move(course)),
                                  model::change(&ReviewState::packageRadioGroup, std::nullopt),
                                  model::change(&ReviewState::methodRadioGroup, std::nullopt)));
}

void ReviewController::selectPackage(qint64 packageId)
{
    emitState(state().withChanges(model::change(&ReviewState::status, ReviewStateStatus::packageRadio),
                                  model::change(&ReviewState::packageRadioGroup, packageId),
                                  model::change(&ReviewState::methodRadioGroup, std::nullopt)));
}

// Emits twice: first the choice itself, then a step state from goToStep, which keeps the method
// because the step is 3.
void ReviewController::selectMethod(const QString& label)
{
    emitState(state().withChanges(model::change(&ReviewState::status, ReviewStateStatus::methodRadio),
                                  model::change(&ReviewState::methodRadioGroup, label)));
    goToStep(3);
}

TitlesById ReviewController::coursesOfChosenMajor() const
{
    const ReviewState& current = state();
    if (!current.reviewData || !current.majorRadioGroup)
        return {};
    const TitlesById* courses = current.reviewData->courses.find(current.majorRadioGroup->id);
    // An id without courses gives an empty list, not an error. The result is a copy, so a caller
    // can loop over it while the state changes.
    return courses ? *courses : TitlesById{};
}

TitlesById ReviewController::packagesOfChosenCourse() const
{
    const ReviewState& current = state();
    if (!current.reviewData || !current.courseRadioGroup)
        return {};
    const TitlesById* packages = current.reviewData->packages.find(current.courseRadioGroup->id);
    return packages ? *packages : TitlesById{};
}

std::optional<ReviewStart> ReviewController::reviewStart() const
{
    const ReviewState& current = state();
    if (!current.reviewData || !current.majorRadioGroup || !current.courseRadioGroup || !current.packageRadioGroup ||
        !current.methodRadioGroup)
        return std::nullopt;
    const std::optional<ReviewMethod> method = methodOfLabel(*current.reviewData, *current.methodRadioGroup);
    // Must stay a named local: packageTitle points into this copy and would dangle if the list
    // were a temporary.
    const TitlesById packages = packagesOfChosenCourse();
    const OptionalTitle* packageTitle = packages.find(current.packageRadioGroup);
    if (!method || !packageTitle)
        return std::nullopt;
    // The course "Physics" and the package "Set 1" give "Physics - Set 1". A package without a
    // title leaves "Physics - ", and a course without an id is passed on as 0.
    return ReviewStart{.title = current.courseRadioGroup->label + QStringLiteral(" - ") + packageTitle->value_or(""),
                       .testPackageId = *current.packageRadioGroup,
                       .courseId = current.courseRadioGroup->id.value_or(0),
                       .reviewMethod = *method};
}

} // namespace zendor::question_bank
