#pragma once

#include "core/base/model/record.h"
#include "features/question_bank/api/database/question_row.h"

namespace zendor::question_bank {

// The edited question as the row that overwrites the stored one.
struct SaveTestParams {
    TestItemData testItem{};

    ZENDOR_RECORD(SaveTestParams, testItem)
};

} // namespace zendor::question_bank
