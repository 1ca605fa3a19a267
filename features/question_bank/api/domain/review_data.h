#pragma once

#include "core/base/model/immutable_map.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/domain/review_method.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zendor::question_bank {

// Ids and titles as stored: any of them may be absent.
using OptionalId = std::optional<qint64>;
using OptionalTitle = std::optional<QString>;
// Id → title, in the order the entries were first added.
using TitlesById = model::ImmutableMap<OptionalId, OptionalTitle>;

// What the review and offline-exam wizards choose from: the downloaded packages
// grouped by course and major, and the fixed review-method table.
struct ReviewData {
    TitlesById majors{}; // major id → path label of the major
    model::ImmutableMap<OptionalId, TitlesById> courses{}; // major id → (course id → course title)
    model::ImmutableMap<OptionalId, TitlesById> packages{}; // course id → (package id → package title)
    model::ImmutableMap<ReviewMethod, ReviewMethodLabel> reviewMethod{};
    ZENDOR_RECORD(ReviewData, majors, courses, packages, reviewMethod)
};

} // namespace zendor::question_bank
