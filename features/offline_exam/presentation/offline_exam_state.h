#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/domain/review_data.h"

#include <optional>

namespace zendor::offline_exam {

enum class OfflineExamStateStatus { initial, loadData, failure, step, majorRadio, courseCheckBox };
ZENDOR_ENUM(OfflineExamStateStatus, initial, loadData, failure, step, majorRadio, courseCheckBox)

// Step one of the offline exam. The major and the courses are kept by id, so two majors
// with one label, or two courses with one title, stay separate choices.
struct OfflineExamState {
    OfflineExamStateStatus status = OfflineExamStateStatus::initial;
    std::optional<question_bank::ReviewData> reviewData{};
    int currentStep = 0; // 0: major, 1: courses
    std::optional<question_bank::OptionalId> majorRadioGroup{}; // the chosen major's id
    std::optional<model::ImmutableList<question_bank::OptionalId>> courses{}; // ticked course ids, in tick order
    ZENDOR_RECORD(OfflineExamState, status, reviewData, currentStep, majorRadioGroup, courses)
};

} // namespace zendor::offline_exam
