#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/immutable_map.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <optional>

namespace zendor::offline_exam {

enum class OfflineExamStartStateStatus { initial, loadData, timerTick, timeIsUp, answer, goToQuestion, failure };
ZENDOR_ENUM(OfflineExamStartStateStatus, initial, loadData, timerTick, timeIsUp, answer, goToQuestion, failure)

// The exam being taken. The clock's second counter is not here: the controller keeps it, and
// scoring reads it once the clock has stopped.
struct OfflineExamStartState {
    OfflineExamStartStateStatus status = OfflineExamStartStateStatus::initial;
    std::optional<model::ImmutableList<question_bank::TestItemEntity>> items{}; // numbered, option ids 1..4
    int questionIndex = 0;
    std::optional<QString> time{}; // HH:MM:SS
    std::optional<qint64> timeDuration{}; // the clock value in whole seconds
    model::ImmutableMap<qint64, qint64> answers{}; // question id → option 1..4
    ZENDOR_RECORD(OfflineExamStartState, status, items, questionIndex, time, timeDuration, answers)
};

} // namespace zendor::offline_exam
