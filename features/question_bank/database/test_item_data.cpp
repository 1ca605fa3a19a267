/*
 * Converts a question row from and to JSON through the column list of TestItemTable, whose column
 * names are the keys.
 */
#include "features/question_bank/database/test_item_data.h"

#include "features/question_bank/database/table_mapping.h"

namespace zendor {

TestItemData TestItemData::fromJson(const nlohmann::ordered_json& json)
{
    return rowFromJson<TestItemTable, TestItemData>(json);
}

nlohmann::ordered_json TestItemData::toJson() const
{
    return rowToJson<TestItemTable>(*this);
}

} // namespace zendor
