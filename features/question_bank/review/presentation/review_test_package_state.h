#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/base/model/union.h"
#include "features/question_bank/api/domain/question_entity.h"
#include "features/question_bank/api/domain/review_method.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace zendor::question_bank {

namespace review_test_package_event {
struct loadTestItems {
    qint64 testPackageId = 0;
    qint64 courseId = 0;
    std::optional<qint64> position{};
    std::optional<QString> query{};
    ReviewMethod reviewMethod = ReviewMethod::sequential;
    ZENDOR_CASE(ReviewTestPackageEvent, loadTestItems, testPackageId, courseId, position, query, reviewMethod)
};
struct goToQuestion {
    qint64 questionNumber = 0; // 0-based
    ZENDOR_CASE(ReviewTestPackageEvent, goToQuestion, questionNumber)
};
struct answer {
    qint64 groupValue = 0;
    ZENDOR_CASE(ReviewTestPackageEvent, answer, groupValue)
};
struct showAnswer {
    ZENDOR_CASE(ReviewTestPackageEvent, showAnswer)
};
// The case "favorite" (a member cannot share its struct's name, so the struct is named apart).
struct favoriteChange {
    std::optional<bool> favorite{}; // absent reads as false
    ZENDOR_DETAIL_GENERATED(favoriteChange, QStringLiteral("ReviewTestPackageEvent.favorite"), favorite)
};
struct savePosition {
    qint64 testPackageId = 0;
    ReviewMethod reviewMethod = ReviewMethod::sequential;
    bool removeLastPosition = false;
    ZENDOR_CASE(ReviewTestPackageEvent, savePosition, testPackageId, reviewMethod, removeLastPosition)
};
} // namespace review_test_package_event

using ReviewTestPackageEvent =
    std::variant<review_test_package_event::loadTestItems, review_test_package_event::goToQuestion,
                 review_test_package_event::answer, review_test_package_event::showAnswer,
                 review_test_package_event::favoriteChange, review_test_package_event::savePosition>;

enum class ReviewTestPackageStatus {
    initial,
    loadQuestions,
    noSearchResult,
    goToQuestion,
    answer,
    showAnswer,
    favorite,
    failed
};
ZENDOR_ENUM(ReviewTestPackageStatus, initial, loadQuestions, noSearchResult, goToQuestion, answer, showAnswer, favorite,
            failed)

// The numbered questions of a review, shared by the states that show them; compared by identity
// (every load and every favourite change makes a new list).
struct ReviewQuestions {
    std::shared_ptr<const std::vector<TestItemEntity>> list;

    const std::vector<TestItemEntity>& operator*() const { return *list; }
    const std::vector<TestItemEntity>* operator->() const { return list.get(); }

    friend bool operator==(const ReviewQuestions& a, const ReviewQuestions& b) { return a.list == b.list; }
    friend QString zendorToText(const ReviewQuestions& value)
    {
        return QStringLiteral("[%1 questions]").arg(value.list ? value.list->size() : 0);
    }
    friend std::size_t zendorHash(const ReviewQuestions& value) { return std::hash<const void*>{}(value.list.get()); }
};

inline ReviewQuestions reviewQuestions(std::vector<TestItemEntity> list)
{
    return {std::make_shared<const std::vector<TestItemEntity>>(std::move(list))};
}

struct ReviewTestPackageState {
    ReviewTestPackageStatus status = ReviewTestPackageStatus::initial;
    std::optional<ReviewQuestions> items{};
    std::optional<qint64> questionNumber{}; // 0-based index into items
    std::optional<qint64> answer{}; // value of the chosen option
    std::optional<qint64> correctAnswer{}; // value of the right option while the answer is shown
    bool answerShown = false; // also for a question without a right option
    bool favoriteWriteFailed = false; // the favourite state that put a flag back
    ZENDOR_RECORD(ReviewTestPackageState, status, items, questionNumber, answer, correctAnswer, answerShown,
                  favoriteWriteFailed)

    qint64 itemCount() const { return items ? static_cast<qint64>((*items)->size()) : 0; }
    const TestItemEntity* currentItem() const;
};

} // namespace zendor::question_bank
