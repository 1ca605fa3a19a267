#pragma once

#include "core/base/model/record.h"
#include "features/question_bank/api/database/question_row.h"

namespace zendor::question_bank {

// A new question as the row to insert into its package; its id is given by the insert.
struct AddTestParams {
    TestItemData testItem{};

    ZENDOR_RECORD(AddTestParams, testItem)
};

} // namespace zendor::question_bank
