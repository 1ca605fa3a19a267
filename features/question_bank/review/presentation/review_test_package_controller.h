#pragma once

#include "core/app/event_controller.h"
#include "core/base/guarded_task.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/review/data/review_position_store.h"
#include "features/question_bank/review/presentation/review_test_package_state.h"

#include <functional>
#include <unordered_map>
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
    // The last list loaded without a query: a search picks its hits from it by id, so a hit is
    // neither read nor packed again.
    struct LoadedReview {
        qint64 testPackageId = 0;
        qint64 courseId = 0;
        ReviewMethod reviewMethod = ReviewMethod::sequential;
        ReviewQuestions list;
        std::unordered_map<qint64, std::size_t> placeOfId;
    };

    GuardedTask<std::vector<PackedQuestion>> storedQuestions(qint64 testPackageId, qint64 courseId,
                                                             std::optional<QString> query, ReviewMethod reviewMethod);
    // The questions of the loaded list the query finds, in the order a read with the query gives;
    // none when no list of that review is loaded.
    GuardedTask<std::optional<std::vector<PackedQuestion>>> searchLoadedList(qint64 testPackageId, qint64 courseId,
                                                                             QString query, ReviewMethod reviewMethod);
    std::vector<PackedQuestion> hitsOf(const LoadedReview& loaded, const std::vector<qint64>& ids) const;
    void keepLoaded(qint64 testPackageId, qint64 courseId, ReviewMethod reviewMethod);
    void noteFavorite(qint64 id, std::optional<bool> favorite);
    ReviewTestPackageState failedState() const;
    qint64 currentIndex() const { return state().questionNumber.value_or(0); }

    LocalPackagesHelper packages_;
    ReviewPositionStore positions_;
    Shuffle shuffle_;
    // Shared with the state that shows it: a 10,000-question review holds one copy.
    ReviewQuestions workingList_ = reviewQuestions({});
    // The unfiltered review's question ids, in its order: where a search result lies in it.
    std::vector<std::optional<qint64>> unfilteredIds_;
    std::shared_ptr<const LoadedReview> loaded_;
    // Favourites changed since the loaded list was read, which still holds the old flags.
    std::unordered_map<qint64, std::optional<bool>> favoritesSinceLoad_;
    bool listShown_ = false;
};

} // namespace zendor::question_bank
