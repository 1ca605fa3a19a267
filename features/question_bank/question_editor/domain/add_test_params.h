#pragma once

#include "core/base/model/record.h"
#include "features/question_bank/api/domain/question_entity.h"

namespace zendor::question_bank {

// A new question of its package; its id is given by the insert.
struct AddTestParams {
    TestItemEntity testItem{};

    ZENDOR_RECORD(AddTestParams, testItem)
};

} // namespace zendor::question_bank
