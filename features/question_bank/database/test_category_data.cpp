/*
 * Turns a category row into JSON through the column list of TestCategoryTable.
 */
#include "features/question_bank/database/test_category_data.h"

#include "features/question_bank/database/table_mapping.h"

namespace zendor {

Json TestCategoryData::toJson() const
{
    return rowToJson<TestCategoryTable>(*this);
}

} // namespace zendor
