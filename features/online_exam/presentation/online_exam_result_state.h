/*
 * Pairs the load status with the latest result, kept as separate fields so that a result can stay
 * in place while the status moves on to loading or failed.
 */
#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "features/online_exam/api/domain/online_exam_result_entities.h"

#include <optional>

namespace zendor::online_exam {

enum class OnlineExamResultStateStatus { initial, loading, loaded, failed };
ZENDOR_ENUM(OnlineExamResultStateStatus, initial, loading, loaded, failed)

struct OnlineExamResultState {
    OnlineExamResultStateStatus status = OnlineExamResultStateStatus::initial;
    // None until the first successful load.
    std::optional<OnlineExamResultEntity> result;
    ZENDOR_RECORD(OnlineExamResultState, status, result)
};

} // namespace zendor::online_exam
