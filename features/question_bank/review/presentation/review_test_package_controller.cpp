/*
 * Runs one review session by turning events into states, some at once and some after awaiting a
 * read or write of the question store. A load without a query sets the working list, the
 * unfiltered id order and the loaded list together; a later search picks its hits from that loaded
 * list when it matches, and replaces only the working list. Question numbers in the state are
 * zero-based places in the working list, and savePosition maps them back to the unfiltered order
 * before storing them. Favourites change in the working list first and the old flag is put back if
 * the write fails.
 */
#include "features/question_bank/review/presentation/review_test_package_controller.h"

#include "features/question_bank/api/presentation/option_values.h"
#include "features/question_bank/review/presentation/review_numbering.h"
#include "features/question_bank/review/review_log.h"

#include <QPointer>

#include <algorithm>
#include <random>

namespace zendor::question_bank {
namespace {

// A question without an id keeps an empty slot, so place i here is still place i in the list.
std::vector<std::optional<qint64>> idsOf(const std::vector<ReviewEntry>& entries)
{
    std::vector<std::optional<qint64>> ids;
    ids.reserve(entries.size());
    for (const ReviewEntry& entry : entries)
        ids.push_back(entry.question.id);
    return ids;
}

// Gives the zero-based place of the first match. An absent id matches nothing: without the check
// on id, two empty optionals would compare equal and a question lacking an id would be taken for
// another one.
std::optional<qint64> indexOfId(const std::vector<std::optional<qint64>>& ids, std::optional<qint64> id)
{
    const auto found =
        std::find_if(ids.begin(), ids.end(), [&id](std::optional<qint64> each) { return id && each == id; });
    if (found == ids.end())
        return std::nullopt;
    return found - ids.begin();
}

std::optional<qint64> indexOfId(const std::vector<ReviewEntry>& entries, std::optional<qint64> id)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&id](const ReviewEntry& entry) { return id && entry.question.id == id; });
    if (found == entries.end())
        return std::nullopt;
    return found - entries.begin();
}

// The list with one question's favourite flag changed; the shown list stays as it was.
ReviewQuestions withFavorite(const ReviewQuestions& questions, std::size_t index, std::optional<bool> favorite)
{
    // Works on a full copy because the old list is shared with states already emitted. The index
    // must be in range; callers check it or get it from indexOfId.
    std::vector<ReviewEntry> changed = questions->entries();
    changed[index].question.favorite = favorite;
    return reviewQuestions(std::move(changed));
}

} // namespace

ReviewTestPackageController::Shuffle ReviewTestPackageController::uniformShuffle()
{
    return [](std::vector<PackedQuestion>& questions) {
        // The engine is static, so it is seeded once at the first shuffle and later shuffles
        // continue the same sequence, whichever controller asks.
        static std::mt19937 engine(std::random_device{}());
        std::shuffle(questions.begin(), questions.end(), engine);
    };
}

ReviewTestPackageController::ReviewTestPackageController(LocalDataSource& localData, AppPreferences& preferences,
                                                         Shuffle shuffle)
    : EventController(ReviewTestPackageState{}),
      packages_(localData),
      positions_(preferences),
      shuffle_(std::move(shuffle))
{
    namespace event = review_test_package_event;
    // The load and favourite handlers hand back their task because they wait on storage; the
    // others finish before they return.
    on<event::loadTestItems>([this](const event::loadTestItems& e) { return loadTestItems(e); });
    on<event::goToQuestion>([this](const event::goToQuestion& e) { goToQuestion(e.questionNumber); });
    on<event::answer>([this](const event::answer& e) { answer(e.groupValue); });
    on<event::showAnswer>([this](const event::showAnswer&) { showAnswer(); });
    on<event::favoriteChange>([this](const event::favoriteChange& e) { return favorite(e.favorite); });
    on<event::savePosition>(
        [this](const event::savePosition& e) { savePosition(e.testPackageId, e.reviewMethod, e.removeLastPosition); });
}

qint64 ReviewTestPackageController::unfilteredIndex() const
{
    // If a search shows the current question at place 2 and the unfiltered list holds its id at
    // place 57, the result is 57. With no current question, no id or no match, the place in the
    // shown list is used instead.
    const std::optional<TestItemEntity> current = state().currentItem();
    const std::optional<qint64> place = current ? indexOfId(unfilteredIds_, current->id) : std::nullopt;
    return place.value_or(currentIndex());
}

GuardedTask<std::vector<PackedQuestion>> ReviewTestPackageController::storedQuestions(qint64 testPackageId,
                                                                                      qint64 courseId,
                                                                                      std::optional<QString> query,
                                                                                      ReviewMethod reviewMethod)
{
    switch (reviewMethod) {
    case ReviewMethod::packageFav:
        co_return co_await packages_.getPackageQuestions(testPackageId, true, query);
    case ReviewMethod::courseFav:
        co_return co_await packages_.getCourseQuestions(courseId, true, query);
    // Both methods read the same rows; the order of a random review is applied afterwards in
    // loadReviewQuestions.
    case ReviewMethod::sequential:
    case ReviewMethod::random:
        break;
    }
    co_return co_await packages_.getPackageQuestions(testPackageId, false, query);
}

GuardedTask<std::optional<std::vector<PackedQuestion>>>
ReviewTestPackageController::searchLoadedList(qint64 testPackageId, qint64 courseId, QString query,
                                              ReviewMethod reviewMethod)
{
    // The local pointer keeps the list alive across the await below, and comparing it with loaded_
    // afterwards shows whether another load has replaced it.
    const std::shared_ptr<const LoadedReview> loaded = loaded_;
    // An empty optional sends the caller to storage, while an empty vector means the search ran
    // and found nothing. All three keys must match, since the loaded list depends on package,
    // course and method.
    if (!loaded || loaded->testPackageId != testPackageId || loaded->courseId != courseId ||
        loaded->reviewMethod != reviewMethod)
        co_return std::nullopt;
    auto find = reviewMethod == ReviewMethod::courseFav
                    ? packages_.findCourseQuestionIds(courseId, std::move(query))
                    : packages_.findPackageQuestionIds(testPackageId, std::move(query));
    const std::vector<qint64> ids = co_await std::move(find);
    // Another list loaded meanwhile: the favourites noted are that list's.
    if (loaded != loaded_)
        co_return std::nullopt;
    co_return hitsOf(*loaded, ids);
}

std::vector<PackedQuestion> ReviewTestPackageController::hitsOf(const LoadedReview& loaded,
                                                                const std::vector<qint64>& ids) const
{
    const bool favoritesOnly =
        loaded.reviewMethod == ReviewMethod::packageFav || loaded.reviewMethod == ReviewMethod::courseFav;
    std::vector<PackedQuestion> hits;
    // Hits come out in the order of the ids, not in that of the loaded list.
    for (const qint64 id : ids) {
        // A copy left behind, or a question the list left out (unreadable, or not a favourite).
        const auto place = loaded.placeOfId.find(id);
        if (place == loaded.placeOfId.end())
            continue;
        PackedQuestion hit = loaded.list->entries()[place->second].question;
        // The loaded list is never updated, so a flag changed since it was read has to be laid
        // over the copied question.
        if (const auto changed = favoritesSinceLoad_.find(id); changed != favoritesSinceLoad_.end())
            hit.favorite = changed->second;
        // Checked after the overlay, so a question unmarked during a favourites review no longer
        // turns up in its searches. An absent flag counts as not favourite.
        if (favoritesOnly && !hit.favorite.value_or(false))
            continue;
        hits.push_back(std::move(hit));
    }
    return hits;
}

void ReviewTestPackageController::keepLoaded(qint64 testPackageId, qint64 courseId, ReviewMethod reviewMethod)
{
    // Takes its list from workingList_, so the new list must be assigned there before this is
    // called.
    auto loaded = std::make_shared<LoadedReview>(LoadedReview{
        .testPackageId = testPackageId, .courseId = courseId, .reviewMethod = reviewMethod, .list = workingList_});
    const std::vector<ReviewEntry>& entries = workingList_->entries();
    loaded->placeOfId.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].question.id)
            loaded->placeOfId.try_emplace(*entries[i].question.id, i);
    }
    loaded_ = std::move(loaded);
    // The noted changes belong to the list just replaced.
    favoritesSinceLoad_.clear();
}

void ReviewTestPackageController::noteFavorite(qint64 id, std::optional<bool> favorite)
{
    // Without a loaded list there is nothing to overlay. Putting a flag back stores the old value
    // as a new note rather than erasing the entry.
    if (loaded_)
        favoritesSinceLoad_[id] = favorite;
}

GuardedTask<std::vector<ReviewEntry>> ReviewTestPackageController::loadReviewQuestions(qint64 testPackageId,
                                                                                       qint64 courseId,
                                                                                       std::optional<QString> query,
                                                                                       ReviewMethod reviewMethod)
{
    std::optional<std::vector<PackedQuestion>> found;
    // An absent or empty query skips the loaded list and goes to storage.
    if (query && !query->isEmpty()) {
        auto search = searchLoadedList(testPackageId, courseId, *query, reviewMethod);
        found = co_await std::move(search);
    }
    if (!found) {
        auto read = storedQuestions(testPackageId, courseId, query, reviewMethod);
        found = co_await std::move(read);
    }
    std::vector<PackedQuestion> questions = std::move(*found);
    if (reviewMethod != ReviewMethod::random)
        co_return numberQuestions(std::move(questions));
    // A saved order is preferred to a new shuffle, because the saved position of a random review
    // is a place in that order.
    if (const auto order = positions_.getSavedRandomOrder(testPackageId)) {
        const std::vector<qint64> ids(order->begin(), order->end());
        co_return numberInSavedOrder(questions, ids);
    }
    shuffle_(questions);
    co_return numberQuestions(std::move(questions));
}

GuardedTask<> ReviewTestPackageController::loadTestItems(review_test_package_event::loadTestItems event)
{
    // The controller can be destroyed while the load is awaited, so the guard is tested before any
    // member is touched again, in the catch block too.
    const QPointer<ReviewTestPackageController> guard(this);
    try {
        auto load = loadReviewQuestions(event.testPackageId, event.courseId, event.query, event.reviewMethod);
        std::vector<ReviewEntry> list = co_await std::move(load);
        if (!guard)
            co_return;
        // Going through initial makes the next status a change even when it repeats the last one,
        // as when one loadQuestions follows another.
        emitState(
            state().withChanges(model::change(&ReviewTestPackageState::status, ReviewTestPackageStatus::initial)));
        // The database's search folds digits as the numeric search compares them, so a numeric
        // query's hits need no second look.
        if (event.query && list.empty()) {
            // A search without hits leaves the shown items in place, and the working list is set
            // to them so that indexes keep pointing into what is on screen.
            workingList_ = state().items ? *state().items : reviewQuestions({});
            emitState(state().withChanges(
                model::change(&ReviewTestPackageState::status, ReviewTestPackageStatus::noSearchResult)));
            co_return;
        }
        // Goes by the absence of a query, so an empty string counts as a search here and leaves
        // the unfiltered ids and the loaded list as they were.
        const bool unfiltered = !event.query;
        if (unfiltered) {
            // The ids must be taken before the list is moved into workingList_ below.
            unfilteredIds_ = idsOf(list);
            listShown_ = true;
        }
        workingList_ = reviewQuestions(std::move(list));
        if (unfiltered)
            keepLoaded(event.testPackageId, event.courseId, event.reviewMethod);
        // A freshly built state drops the previous choice and shown answer. Without a position in
        // the event, the current question number carries over.
        emitState(ReviewTestPackageState{.status = ReviewTestPackageStatus::loadQuestions,
                                         .items = workingList_,
                                         .questionNumber = event.position ? event.position : state().questionNumber});
    } catch (const std::exception& error) {
        qCWarning(lcReview) << "Loading the review questions failed:" << error.what();
        if (guard)
            emitState(failedState());
    }
}

void ReviewTestPackageController::goToQuestion(qint64 questionNumber)
{
    // Choice and shown answer are left out, so the question moved to starts unanswered. The number
    // is stored as given; showAnswer and favorite check its range when they use it.
    emitState(ReviewTestPackageState{
        .status = ReviewTestPackageStatus::goToQuestion, .items = state().items, .questionNumber = questionNumber});
}

void ReviewTestPackageController::answer(qint64 groupValue)
{
    // Leaves out the correct answer, so a new choice also clears one that was shown.
    emitState(ReviewTestPackageState{.status = ReviewTestPackageStatus::answer,
                                     .items = state().items,
                                     .questionNumber = state().questionNumber,
                                     .answer = groupValue});
}

void ReviewTestPackageController::showAnswer()
{
    const qint64 index = currentIndex();
    // Covers the empty list too: a missing question number counts as 0, and 0 >= 0 ends in the
    // failed state.
    if (index < 0 || index >= static_cast<qint64>(workingList_->size())) {
        emitState(failedState());
        return;
    }
    const TestItemEntity item = workingList_->at(static_cast<std::size_t>(index));
    // The reader's choice is carried along so that it stands beside the correct one.
    emitState(ReviewTestPackageState{.status = ReviewTestPackageStatus::showAnswer,
                                     .items = state().items,
                                     .questionNumber = state().questionNumber,
                                     .answer = state().answer,
                                     .correctAnswer = correctOptionValue(item, true),
                                     .answerShown = true});
}

GuardedTask<> ReviewTestPackageController::favorite(std::optional<bool> favorite)
{
    const qint64 index = currentIndex();
    if (index < 0 || index >= static_cast<qint64>(workingList_->size())) {
        emitState(failedState());
        co_return;
    }
    const PackedQuestion& question = workingList_->entries()[static_cast<std::size_t>(index)].question;
    // The id and old flag are copied out first, because replacing workingList_ below may free the
    // list that question refers to.
    const std::optional<qint64> itemId = question.id;
    const std::optional<bool> previous = question.favorite;
    const bool value = favorite.value_or(false);
    workingList_ = withFavorite(workingList_, static_cast<std::size_t>(index), value);
    if (itemId)
        noteFavorite(*itemId, value);
    if (!itemId) {
        emitState(failedState());
        co_return;
    }
    const qint64 id = *itemId;
    emitState(state().withChanges(model::change(&ReviewTestPackageState::status, ReviewTestPackageStatus::initial)));
    // Shown before the write is awaited. Changing the current state rather than building a new one
    // keeps the choice and any shown answer.
    emitState(state().withChanges(model::change(&ReviewTestPackageState::status, ReviewTestPackageStatus::favorite),
                                  model::change(&ReviewTestPackageState::items, workingList_),
                                  model::change(&ReviewTestPackageState::favoriteWriteFailed, false)));

    const QPointer<ReviewTestPackageController> guard(this);
    try {
        auto write = packages_.setQuestionFavorite(id, value);
        co_await std::move(write);
    } catch (const std::exception& error) {
        qCWarning(lcReview) << "Writing the favourite flag failed:" << error.what();
        if (!guard)
            co_return;
        // The list may have been replaced by a load or search during the write, so the earlier
        // index no longer counts and the question is looked up by id.
        const std::optional<qint64> place = indexOfId(workingList_->entries(), id);
        if (!place)
            co_return;
        workingList_ = withFavorite(workingList_, static_cast<std::size_t>(*place), previous);
        noteFavorite(id, previous);
        emitState(
            state().withChanges(model::change(&ReviewTestPackageState::status, ReviewTestPackageStatus::initial)));
        // Same status as a successful change; favoriteWriteFailed is what tells the two apart.
        emitState(state().withChanges(model::change(&ReviewTestPackageState::status, ReviewTestPackageStatus::favorite),
                                      model::change(&ReviewTestPackageState::items, workingList_),
                                      model::change(&ReviewTestPackageState::favoriteWriteFailed, true)));
    }
}

void ReviewTestPackageController::savePosition(qint64 testPackageId, ReviewMethod reviewMethod, bool removeLastPosition)
{
    // Left before its questions came: nothing was shown, so the saved place stays as it was.
    if (!listShown_)
        return;
    const qint64 position = unfilteredIndex();
    // At the first question there is nothing to resume, so with removeLastPosition set the stored
    // entry goes. Without it, position 0 is saved like any other.
    if (position < 1 && removeLastPosition) {
        positions_.removeReviewPosition(testPackageId, reviewMethod);
        return;
    }
    if (positions_.getSavedReviewPosition(reviewMethod, testPackageId) == position)
        return;
    ReviewPosition entry{.position = position};
    // In a random review a place means nothing without its order, so both are stored together for
    // loadReviewQuestions to pick up.
    if (reviewMethod == ReviewMethod::random) {
        std::vector<qint64> order;
        // The unfiltered ids are preferred because the working list may hold only search hits.
        for (const std::optional<qint64> id : unfilteredIds_.empty() ? idsOf(workingList_->entries()) : unfilteredIds_)
            order.push_back(id.value_or(0));
        entry.order = model::ImmutableList<qint64>(std::move(order));
    }
    positions_.saveReviewPosition(testPackageId, reviewMethod, entry);
}

ReviewTestPackageState ReviewTestPackageController::failedState() const
{
    // Keeps the list and the current question, so a failure does not empty the player, but drops
    // the choice and the shown answer.
    return ReviewTestPackageState{
        .status = ReviewTestPackageStatus::failed, .items = state().items, .questionNumber = state().questionNumber};
}

} // namespace zendor::question_bank
