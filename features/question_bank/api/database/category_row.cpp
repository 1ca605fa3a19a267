/*
 * Writes a category row out as JSON by walking the columns TestCategoryTable lists.
 */
#include "features/question_bank/api/database/category_row.h"

#include "features/question_bank/database/table_mapping.h"

namespace zendor::question_bank {

Json TestCategoryData::toJson() const
{
    return rowToJson<TestCategoryTable>(*this);
}

} // namespace zendor::question_bank
