#pragma once

#include "core/app/event_controller.h"
#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_event.h"
#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_state.h"

#include <vector>

namespace zendor::question_bank {

// "i + 1. " and the question's text (empty when it has none), on a copy of the question.
TestItemEntity numberSubscriptionQuestion(std::size_t index, const TestItemEntity& item);

// The questions of a subscribed package, fetched from the server at every load and kept only
// here: nothing reaches the question database or the preferences.
class SubscriptionReviewTestPackageController
    : public EventController<SubscriptionReviewTestPackageEvent, SubscriptionReviewTestPackageState> {
    Q_OBJECT
public:
    // The download service is looked up in the locator at each load.
    explicit SubscriptionReviewTestPackageController(ServiceLocator& locator);

    // The last fetched list, numbered; empty until a load brought questions.
    const std::vector<TestItemEntity>& workingList() const { return workingList_; }

private:
    GuardedTask<> loadTestItems(subscription_review_test_package_event::loadTestItems event);
    void goToQuestion(qint64 questionNumber);
    void answer(qint64 groupValue);
    void showAnswer();
    // The current state with a new status, no choice and no shown answer.
    SubscriptionReviewTestPackageState cleared(SubscriptionReviewTestPackageStatus status) const;
    void fail(std::optional<DataFailed> failure);

    ServiceLocator& locator_;
    std::vector<TestItemEntity> workingList_;
};

} // namespace zendor::question_bank
