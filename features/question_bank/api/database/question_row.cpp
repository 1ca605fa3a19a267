/*
 * Converts a question row from and to JSON; both ways walk TestItemTable's columns, so they use
 * the same keys.
 */
#include "features/question_bank/api/database/question_row.h"

#include "features/question_bank/database/table_mapping.h"

namespace zendor::question_bank {

TestItemData TestItemData::fromJson(const Json& object)
{
    return rowFromJson<TestItemTable, TestItemData>(object);
}

Json TestItemData::toJson() const
{
    return rowToJson<TestItemTable>(*this);
}

} // namespace zendor::question_bank
