#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"
#include "core/network/data_state.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <optional>

namespace zendor::question_bank {

enum class SubscriptionReviewTestPackageStatus {
    initial,
    loadingQuestions,
    loadedQuestions,
    goToQuestion,
    answer,
    showAnswer,
    failed
};
ZENDOR_ENUM(SubscriptionReviewTestPackageStatus, initial, loadingQuestions, loadedQuestions, goToQuestion, answer,
            showAnswer, failed)

struct SubscriptionReviewTestPackageState {
    SubscriptionReviewTestPackageStatus status = SubscriptionReviewTestPackageStatus::initial;
    std::optional<model::ImmutableList<TestItemEntity>> items{}; // numbered; none when the server gave none
    std::optional<qint64> questionNumber{}; // 0-based
    std::optional<qint64> answer{}; // the chosen option's content id
    std::optional<qint64> correctAnswer{}; // the correct option's content id, once shown
    // The answer is shown, also for a question without a correct option; goes with correctAnswer.
    bool answerShown = false;
    // Why the last load failed, for the page to tell; none for every other state.
    std::optional<DataFailed> failure{};

    ZENDOR_RECORD(SubscriptionReviewTestPackageState, status, items, questionNumber, answer, correctAnswer, answerShown,
                  failure)
};

} // namespace zendor::question_bank
