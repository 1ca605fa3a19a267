#pragma once

#include "core/app/model/record.h"
#include "features/question_bank/api/database/question_row.h"

namespace zendor {

// The edited question as the row that overwrites the stored one.
struct SaveTestParams {
    TestItemData testItem{};

    ZENDOR_RECORD(SaveTestParams, testItem)
};

} // namespace zendor
