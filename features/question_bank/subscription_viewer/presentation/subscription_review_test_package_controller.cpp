/*
 * Runs the review of a subscribed package, whose questions come from PackageDownloadService. The
 * constructor binds each event type to a handler, and a handler copies the current state, changes
 * the copy and emits it. Loading is the one asynchronous step: it fills workingList_ and the items
 * of the state together. showAnswer later looks up the question in workingList_ at the state's
 * questionNumber, so a load has to come first.
 */
#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_controller.h"

#include "core/app/controller_request.h"
#include "features/question_bank/api/domain/question_copy.h"
#include "features/question_bank/api/package_download_service.h"
#include "features/question_bank/api/presentation/option_values.h"

namespace zendor::question_bank {
namespace {

// Only the ids: the request needs no title, price or parent.
TestPackageEntity packageOf(const subscription_review_test_package_event::loadTestItems& load)
{
    auto category = std::make_shared<const CategoryEntity>(CategoryEntity{.id = load.categoryId});
    return TestPackageEntity{.id = load.testPackageId, .category = std::move(category)};
}

// Numbers follow the place in the fetched list. The input is left untouched and a new list is
// returned.
std::vector<TestItemEntity> numbered(const std::vector<TestItemEntity>& questions)
{
    std::vector<TestItemEntity> result;
    result.reserve(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i)
        result.push_back(numberSubscriptionQuestion(i, questions[i]));
    return result;
}

} // namespace

// Index 4 with the text "Why?" becomes "5. Why?", and a question without text at index 0 becomes
// "1. ".
TestItemEntity numberSubscriptionQuestion(std::size_t index, const TestItemEntity& item)
{
    const QString text = QString::number(index + 1) + QStringLiteral(". ") + item.questionText.value_or(QString());
    return copyQuestionWith(item, {.questionText = [text] { return std::optional<QString>(text); }});
}

SubscriptionReviewTestPackageController::SubscriptionReviewTestPackageController(ServiceLocator& locator)
    : EventController(SubscriptionReviewTestPackageState{}), locator_(locator)
{
    // This handler returns its task, since the load goes on after the call; the other three finish
    // within it.
    on<subscription_review_test_package_event::loadTestItems>(
        [this](const subscription_review_test_package_event::loadTestItems& load) { return loadTestItems(load); });
    on<subscription_review_test_package_event::goToQuestion>(
        [this](const subscription_review_test_package_event::goToQuestion& go) { goToQuestion(go.questionNumber); });
    on<subscription_review_test_package_event::answer>(
        [this](const subscription_review_test_package_event::answer& chosen) { answer(chosen.groupValue); });
    on<subscription_review_test_package_event::showAnswer>(
        [this](const subscription_review_test_package_event::showAnswer&) { showAnswer(); });
}

// The event is taken by value so that the coroutine owns its copy and does not depend on the
// caller's object after a suspension.
GuardedTask<>
SubscriptionReviewTestPackageController::loadTestItems(subscription_review_test_package_event::loadTestItems event)
{
    auto request = statusRequest(
        *this, {},
        [this] {
            // Starts from the current state, so the items and the place of an earlier load stay
            // during a reload; the page uses this to keep its questions visible.
            SubscriptionReviewTestPackageState loading = state();
            loading.status = SubscriptionReviewTestPackageStatus::loadingQuestions;
            loading.failure.reset();
            emitState(std::move(loading));
        },
        [this, package = packageOf(event)] {
            return callHolding(locator_.get<PackageDownloadService>(), [package](PackageDownloadService& service) {
                return service.fetchPackageQuestions(package, false);
            });
        },
        [this](const std::optional<std::vector<TestItemEntity>>& fetched) {
            // Set before the state is emitted, so a listener that calls workingList() already gets
            // the new questions. A fetch without a value empties it.
            workingList_ = fetched ? numbered(*fetched) : std::vector<TestItemEntity>();
            SubscriptionReviewTestPackageState loaded = cleared(SubscriptionReviewTestPackageStatus::loadedQuestions);
            // No value leaves items absent, while an empty answer gives a present list of size 0.
            // The place is kept from before, because cleared() does not reset it.
            loaded.items = fetched ? std::optional<model::ImmutableList<TestItemEntity>>(workingList_) : std::nullopt;
            emitState(std::move(loaded));
        },
        [this](const DataFailed& failure) { fail(failure); });
    co_await std::move(request);
}

// Drops the choice and the shown answer, which belonged to the question being left. The number is
// not checked here; showAnswer checks it before use.
void SubscriptionReviewTestPackageController::goToQuestion(qint64 questionNumber)
{
    SubscriptionReviewTestPackageState next = cleared(SubscriptionReviewTestPackageStatus::goToQuestion);
    next.questionNumber = questionNumber;
    emitState(std::move(next));
}

void SubscriptionReviewTestPackageController::answer(qint64 groupValue)
{
    // Choosing an option also hides an answer that was being shown.
    SubscriptionReviewTestPackageState next = cleared(SubscriptionReviewTestPackageStatus::answer);
    next.answer = groupValue;
    emitState(std::move(next));
}

void SubscriptionReviewTestPackageController::showAnswer()
{
    const qint64 index = state().questionNumber.value_or(0);
    // With 3 questions, 0 to 2 pass and 3 fails; with an empty list even the default 0 fails. The
    // failure carries no DataFailed, so the page keeps its questions instead of showing the load
    // failure.
    if (index < 0 || static_cast<std::size_t>(index) >= workingList_.size()) {
        fail(std::nullopt);
        return;
    }
    // Copies the state instead of using cleared(), so the user's choice remains next to the right
    // option.
    SubscriptionReviewTestPackageState next = state();
    next.status = SubscriptionReviewTestPackageStatus::showAnswer;
    next.failure.reset();
    // Without a usable correct number nothing is marked; the explanation still shows.
    next.correctAnswer = correctOptionValue(workingList_[static_cast<std::size_t>(index)], true);
    next.answerShown = true;
    emitState(std::move(next));
}

SubscriptionReviewTestPackageState
SubscriptionReviewTestPackageController::cleared(SubscriptionReviewTestPackageStatus status) const
{
    // The items and the questionNumber carry over; everything tied to one answer or one failure is
    // reset.
    SubscriptionReviewTestPackageState next = state();
    next.status = status;
    next.answer.reset();
    next.correctAnswer.reset();
    next.answerShown = false;
    next.failure.reset();
    return next;
}

// Keeps the items. An absent failure marks an error that did not come from a load, and the page
// tells the two apart by it.
void SubscriptionReviewTestPackageController::fail(std::optional<DataFailed> failure)
{
    SubscriptionReviewTestPackageState failed = cleared(SubscriptionReviewTestPackageStatus::failed);
    failed.failure = std::move(failure);
    emitState(std::move(failed));
}

} // namespace zendor::question_bank

#include "moc_subscription_review_test_package_controller.cpp"
