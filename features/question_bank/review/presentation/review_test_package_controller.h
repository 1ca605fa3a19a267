#pragma once

#include "core/app/event_controller.h"
#include "core/base/guarded_task.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/review/data/review_position_store.h"
#include "features/question_bank/review/presentation/review_test_package_state.h"

#include <functional>
#include <vector>

namespace zendor::question_bank {

// The review player's state holder: loads a package's questions in the order of the review
// method, numbers and searches them, tracks the current question, its choice and the shown
// answer, marks favourites and saves where the review was left.
class ReviewTestPackageController : public EventController<ReviewTestPackageEvent, ReviewTestPackageState> {
public:
    // Puts the questions of a random review without a saved order into a new order.
    using Shuffle = std::function<void(std::vector<PackedQuestion>&)>;
    static Shuffle uniformShuffle();

    ReviewTestPackageController(LocalDataSource& localData, AppPreferences& preferences,
                                Shuffle shuffle = uniformShuffle());

    ReviewPositionStore& positions() { return positions_; }
    // The current question's place in the last list loaded without a query (the current index
    // when that list does not hold it): where positions are saved and the editor's reload lands.
    qint64 unfilteredIndex() const;

    GuardedTask<> loadTestItems(review_test_package_event::loadTestItems event);
    void goToQuestion(qint64 questionNumber);
    void answer(qint64 groupValue);
    void showAnswer();
    GuardedTask<> favorite(std::optional<bool> favorite);
    void savePosition(qint64 testPackageId, ReviewMethod reviewMethod, bool removeLastPosition);

    // The review's questions by method, numbered; becomes the working list.
    GuardedTask<std::vector<ReviewEntry>> loadReviewQuestions(qint64 testPackageId, qint64 courseId,
                                                              std::optional<QString> query, ReviewMethod reviewMethod);

private:
    GuardedTask<std::vector<PackedQuestion>> storedQuestions(qint64 testPackageId, qint64 courseId,
                                                             std::optional<QString> query, ReviewMethod reviewMethod);
    ReviewTestPackageState failedState() const;
    qint64 currentIndex() const { return state().questionNumber.value_or(0); }

    LocalPackagesHelper packages_;
    ReviewPositionStore positions_;
    Shuffle shuffle_;
    // Shared with the state that shows it: a 10,000-question review holds one copy.
    ReviewQuestions workingList_ = reviewQuestions({});
    // The unfiltered review's question ids, in its order: where a search result lies in it.
    std::vector<std::optional<qint64>> unfilteredIds_;
    bool listShown_ = false;
};

} // namespace zendor::question_bank
