/*
 * Drives the steps of building an offline exam by emitting changed copies of one state. Step 0
 * loads the downloaded packages, then a major and its courses are chosen, and coursesToHandOver
 * and loadCourseSelections turn those choices into courses with their packages. The later methods
 * rely on reviewData from the load and give empty results or throw when it lacks what they look
 * for.
 */
#include "features/offline_exam/presentation/offline_exam_controller.h"

#include "core/base/detached_task.h"
#include "features/offline_exam/offline_exam_log.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace zendor::offline_exam {
namespace {

using model::change;

} // namespace

OfflineExamController::OfflineExamController(question_bank::LocalDataSource& localDataSource)
    : Controller(OfflineExamState{}), packages_(localDataSource)
{
}

GuardedTask<void> OfflineExamController::loadOfflineExamData()
{
    // The guard lives in the coroutine and turns null when the controller is destroyed, so it has
    // to be tested after the wait before the state is touched.
    const QPointer<OfflineExamController> guard(this); // the page may close while the database works
    try {
        auto load = packages_.loadReviewData();
        question_bank::ReviewData data = co_await std::move(load);
        if (guard)
            emitState(state().withChanges(
                change(&OfflineExamState::status, OfflineExamStateStatus::loadData),
                change(&OfflineExamState::reviewData, std::optional<question_bank::ReviewData>(std::move(data)))));
    } catch (const std::exception& error) {
        qCWarning(lcOfflineExam) << "Loading the downloaded packages failed:" << error.what();
        // The failure is logged in any case but emitted only while the controller exists. Only the
        // status changes; review data loaded earlier stays.
        if (guard)
            emitState(state().withChanges(change(&OfflineExamState::status, OfflineExamStateStatus::failure)));
    }
}

void OfflineExamController::goToOfflineExamStep(int step)
{
    OfflineExamState next = state().withChanges(change(&OfflineExamState::status, OfflineExamStateStatus::step),
                                                change(&OfflineExamState::currentStep, step));
    // Returning to the first step forgets the major. Courses survive only a move to step 1, so
    // both step 0 and step 2 clear them.
    if (step == 0)
        next.majorRadioGroup.reset();
    if (step != 1)
        next.courses.reset();
    emitState(std::move(next));
    // After the step: a load whose database work is already done finishes inside this call.
    if (step == 0)
        startDetached(loadOfflineExamData());
}

void OfflineExamController::selectExamMajor(question_bank::OptionalId majorId)
{
    OfflineExamState next = state().withChanges(
        change(&OfflineExamState::status, OfflineExamStateStatus::majorRadio),
        change(&OfflineExamState::majorRadioGroup, std::optional<question_bank::OptionalId>(majorId)));
    // Ticked courses belong to the major chosen before, so a new choice drops them.
    next.courses.reset();
    emitState(std::move(next));
}

void OfflineExamController::toggleExamCourse(question_bank::OptionalId courseId, bool ticked)
{
    std::vector<question_bank::OptionalId> courses;
    if (state().courses) {
        courses = state().courses->toVector();
        if (ticked) {
            // No check for duplicates is made here, and unticking removes only the first match;
            // coursesToHandOver filters repeated ids.
            courses.push_back(courseId);
        } else if (const auto found = std::find(courses.begin(), courses.end(), courseId); found != courses.end()) {
            courses.erase(found);
        }
    } else {
        courses.push_back(courseId);
    }
    emitState(state().withChanges(
        change(&OfflineExamState::status, OfflineExamStateStatus::courseCheckBox),
        change(&OfflineExamState::courses,
               std::optional<model::ImmutableList<question_bank::OptionalId>>(std::move(courses)))));
    // Emits a second state, this time with the step status. Step 1 is the one that keeps the
    // courses just stored.
    goToOfflineExamStep(1);
}

// The outer nullopt means no choice, no data or a major the data does not know. A known major
// without a title still gives a value.
std::optional<question_bank::OptionalTitle> OfflineExamController::chosenMajorLabel() const
{
    if (!state().majorRadioGroup || !state().reviewData)
        return std::nullopt;
    const question_bank::OptionalTitle* label = state().reviewData->majors.find(*state().majorRadioGroup);
    if (!label)
        return std::nullopt;
    return *label;
}

question_bank::TitlesById OfflineExamController::coursesOfChosenMajor() const
{
    if (!state().majorRadioGroup || !state().reviewData)
        return {};
    const question_bank::TitlesById* courses = state().reviewData->courses.find(*state().majorRadioGroup);
    return courses ? *courses : question_bank::TitlesById{};
}

// Keeps the order of ticking, drops repeats and ids outside the chosen major. Ticks 5, 9, 5 in a
// major with courses 5 and 7 give just 5. If none belongs to the major the list is empty, which
// differs from nullopt for nothing chosen.
std::optional<std::vector<question_bank::OptionalId>> OfflineExamController::coursesToHandOver() const
{
    if (!chosenMajorLabel() || !state().courses || state().courses->empty())
        return std::nullopt;
    const question_bank::TitlesById majorCourses = coursesOfChosenMajor();
    std::vector<question_bank::OptionalId> ids;
    for (const question_bank::OptionalId& id : *state().courses) {
        if (majorCourses.contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

GuardedTask<std::optional<CourseSelections>>
OfflineExamController::loadCourseSelections(std::optional<std::vector<question_bank::OptionalId>> ids)
{
    // Nothing to hand over passes through as nullopt, while an empty list gives empty selections.
    if (!ids)
        co_return std::nullopt;
    const question_bank::ReviewData data = state().reviewData.value_or(question_bank::ReviewData{});
    std::vector<std::pair<question_bank::OptionalId, question_bank::OptionalTitle>> titles;
    // Titles are gathered from all majors, not only the chosen one, so a course found under
    // several majors appears here several times.
    for (const auto& [majorId, courses] : data.courses) {
        for (const auto& [courseId, title] : courses)
            titles.emplace_back(courseId, title);
    }
    std::vector<CourseSelections::value_type> selections;
    for (const question_bank::OptionalId& id : *ids) {
        // A course without packages ends the whole load with an exception, and no partial
        // selection is returned. Without review data this happens at the first id.
        const question_bank::TitlesById* packages = data.packages.find(id);
        if (!packages)
            throw std::runtime_error("A chosen course has no downloaded package");
        // A later title of the same course wins, as the courses were grouped.
        const auto title =
            std::find_if(titles.rbegin(), titles.rend(), [&](const auto& entry) { return entry.first == id; });
        // A course that has packages but no title entry is still handed over, with an empty title.
        selections.emplace_back(
            id, CourseSelection{title == titles.rend() ? question_bank::OptionalTitle{} : title->second, *packages});
    }
    co_return CourseSelections(std::move(selections));
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_controller.cpp"
