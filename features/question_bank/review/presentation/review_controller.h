#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/review/presentation/review_state.h"

namespace zendor::question_bank {

// The review setup wizard: major, course, package and method over the downloaded packages.
class ReviewController : public Controller<ReviewState> {
public:
    explicit ReviewController(LocalDataSource& localData);

    // Never fails outwards: loadData or failure (data kept).
    GuardedTask<> loadSetup();
    // Clears the choices of that step and the later ones (step 3 keeps the method); step 0
    // reloads the data.
    void goToStep(qint64 step);
    void selectMajor(ReviewChoice major);
    void selectCourse(ReviewChoice course);
    void selectPackage(qint64 packageId);
    void selectMethod(const QString& label);

    // The chosen review; none while a choice is missing or does not resolve.
    std::optional<ReviewStart> reviewStart() const;

    // The course and package lists of the current choices (empty when nothing is chosen).
    TitlesById coursesOfChosenMajor() const;
    TitlesById packagesOfChosenCourse() const;

private:
    LocalPackagesHelper packages_;
};

} // namespace zendor::question_bank
