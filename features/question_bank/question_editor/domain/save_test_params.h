#pragma once

#include "core/base/model/record.h"
#include "features/question_bank/api/domain/question_entity.h"

namespace zendor::question_bank {

// The edited question, which overwrites the stored one.
struct SaveTestParams {
    TestItemEntity testItem{};

    ZENDOR_RECORD(SaveTestParams, testItem)
};

} // namespace zendor::question_bank
