#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/base/model/union.h"
#include "features/question_bank/api/domain/packed_question.h"
#include "features/question_bank/api/domain/question_entity.h"
#include "features/question_bank/api/domain/review_method.h"

#include <QString>

#include <cstddef>
#include <iterator>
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

// A question of a review, packed, and its number there: its place, or its place in a saved order.
struct ReviewEntry {
    PackedQuestion question;
    qint64 number = 1;
};

// The numbered questions of a review, kept packed: each becomes an entity when asked for (a
// page shows it), so a review of 10,000 questions does not hold 10,000 entities.
class ReviewList {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TestItemEntity;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TestItemEntity;

        Iterator(const ReviewList& list, std::size_t index) : list_(&list), index_(index) {}
        TestItemEntity operator*() const { return list_->at(index_); }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        const ReviewList* list_;
        std::size_t index_;
    };

    ReviewList() = default;
    explicit ReviewList(std::vector<ReviewEntry> entries) : entries_(std::move(entries)) {}

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The numbered question; throws std::out_of_range past the end.
    TestItemEntity at(std::size_t index) const;
    const std::vector<ReviewEntry>& entries() const { return entries_; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, entries_.size()}; }

private:
    std::vector<ReviewEntry> entries_;
};

// The numbered questions of a review, shared by the states that show them; compared by identity
// (every load and every favourite change makes a new list).
struct ReviewQuestions {
    std::shared_ptr<const ReviewList> list;

    const ReviewList& operator*() const { return *list; }
    const ReviewList* operator->() const { return list.get(); }

    friend bool operator==(const ReviewQuestions& a, const ReviewQuestions& b) { return a.list == b.list; }
    friend QString zendorToText(const ReviewQuestions& value)
    {
        return QStringLiteral("[%1 questions]").arg(value.list ? value.list->size() : 0);
    }
    friend std::size_t zendorHash(const ReviewQuestions& value) { return std::hash<const void*>{}(value.list.get()); }
};

inline ReviewQuestions reviewQuestions(std::vector<ReviewEntry> entries)
{
    return {std::make_shared<const ReviewList>(std::move(entries))};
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
    // The question at questionNumber; none outside the list.
    std::optional<TestItemEntity> currentItem() const;
};

} // namespace zendor::question_bank
