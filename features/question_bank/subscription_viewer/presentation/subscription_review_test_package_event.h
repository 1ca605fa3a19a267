/*
 * Defines what the page can ask of the subscription review controller: one struct per request,
 * joined in a union so that the handler is chosen by type.
 */
#pragma once

#include "core/base/model/union.h"

#include <QtGlobal>

namespace zendor::question_bank {

namespace subscription_review_test_package_event {
// Both ids are needed: the controller builds the package it requests from them.
struct loadTestItems {
    qint64 testPackageId = 0;
    qint64 categoryId = 0;
    ZENDOR_CASE(SubscriptionReviewTestPackageEvent, loadTestItems, testPackageId, categoryId)
};
struct goToQuestion {
    qint64 questionNumber = 0; // 0-based
    ZENDOR_CASE(SubscriptionReviewTestPackageEvent, goToQuestion, questionNumber)
};
struct answer {
    qint64 groupValue = 0; // the chosen option's content id
    ZENDOR_CASE(SubscriptionReviewTestPackageEvent, answer, groupValue)
};
// Carries no index; the answer is that of the question at the state's questionNumber, as last set
// by goToQuestion.
struct showAnswer {
    ZENDOR_CASE(SubscriptionReviewTestPackageEvent, showAnswer)
};
} // namespace subscription_review_test_package_event

using SubscriptionReviewTestPackageEvent =
    model::Union<subscription_review_test_package_event::loadTestItems,
                 subscription_review_test_package_event::goToQuestion, subscription_review_test_package_event::answer,
                 subscription_review_test_package_event::showAnswer>;

} // namespace zendor::question_bank
