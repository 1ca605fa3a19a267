#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "core/storage/account_session.h"
#include "core/storage/app_preferences.h"
#include "features/question_bank/api/domain/review_method.h"

#include <map>
#include <optional>

namespace zendor::question_bank {

// Where a review of one package by one method was left; `order` holds the question ids of a
// random review in the order shown.
struct ReviewPosition {
    std::optional<qint64> position{};
    std::optional<model::ImmutableList<qint64>> order{};

    ZENDOR_RECORD(ReviewPosition, position, order)
    ZENDOR_JSON_KEYS(ReviewPosition, (position, "position"), (order, "order"))
};

using MethodPositions = std::map<ReviewMethod, ReviewPosition>;
using ReviewPositions = std::map<qint64, MethodPositions>; // package id → method → position

// The saved review positions in the preference "reviewPositions": package id text → method
// name → position. A stored text that cannot be read counts as nothing saved: the readers give
// none, and saving or removing leaves it untouched. A store writes only for the account signed
// in when it was made: a page closing after the logout leaves the next user's positions alone.
class ReviewPositionStore {
public:
    explicit ReviewPositionStore(AppPreferences& preferences) : preferences_(preferences) {}

    // None when the preference is absent. Throws for a text that cannot be read (bad JSON, a
    // method name that is none of the four).
    std::optional<ReviewPositions> loadReviewPositions() const;
    // Merges the one entry into the stored object (other methods and packages kept).
    void saveReviewPosition(qint64 packageId, ReviewMethod method, const ReviewPosition& position);
    // The package's object stays, possibly empty.
    void removeReviewPosition(qint64 packageId, ReviewMethod method);
    void writeReviewPositions(const std::optional<ReviewPositions>& positions);

    // Never throw: an unreadable text reads as none.
    std::optional<ReviewPosition> savedEntry(ReviewMethod method, qint64 packageId) const;
    std::optional<qint64> getSavedReviewPosition(ReviewMethod method, qint64 packageId) const;
    std::optional<model::ImmutableList<qint64>> getSavedRandomOrder(qint64 packageId) const;

private:
    void store(const Json& object);

    AppPreferences& preferences_;
    const AccountSession::Stamp session_ = AccountSession::current();
};

} // namespace zendor::question_bank
