#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/offline_exam/domain/course_selection.h"
#include "features/offline_exam/presentation/offline_exam_state.h"
#include "features/question_bank/api/data/local_packages_helper.h"

#include <vector>

namespace zendor::offline_exam {

// Step one of building an offline exam: one major, then its courses, from the packages
// on the device.
class OfflineExamController : public Controller<OfflineExamState> {
    Q_OBJECT
public:
    explicit OfflineExamController(question_bank::LocalDataSource& localDataSource);

    // Emits loadData with the new data, or failure keeping what was there.
    GuardedTask<void> loadOfflineExamData();
    // Step 0 clears the major and reloads; step 1 keeps the ticked courses.
    void goToOfflineExamStep(int step);
    void selectExamMajor(question_bank::OptionalId majorId);
    void toggleExamCourse(question_bank::OptionalId courseId, bool ticked);

    // The chosen major's label; none without a choice.
    std::optional<question_bank::OptionalTitle> chosenMajorLabel() const;
    // The chosen major's courses (id → title), empty without a choice.
    question_bank::TitlesById coursesOfChosenMajor() const;
    // The ticked courses that the chosen major still has, in tick order; none when a
    // choice is missing.
    std::optional<std::vector<question_bank::OptionalId>> coursesToHandOver() const;

    // Each course with its packages, in the order given. Throws std::runtime_error for a
    // course without packages.
    GuardedTask<std::optional<CourseSelections>>
    loadCourseSelections(std::optional<std::vector<question_bank::OptionalId>> ids);

private:
    question_bank::LocalPackagesHelper packages_;
};

} // namespace zendor::offline_exam
