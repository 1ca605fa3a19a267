#pragma once

#include "core/base/model/immutable_map.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/domain/review_data.h"

namespace zendor::offline_exam {

// One course chosen in step one, as the builder receives it.
struct CourseSelection {
    question_bank::OptionalTitle course{};
    question_bank::TitlesById packages{}; // every downloaded package of the course
    ZENDOR_RECORD(CourseSelection, course, packages)
};

// Course id → its selection, in the order the courses were ticked.
using CourseSelections = model::ImmutableMap<question_bank::OptionalId, CourseSelection>;

} // namespace zendor::offline_exam
