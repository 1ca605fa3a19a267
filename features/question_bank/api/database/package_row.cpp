/*
 * Writes a package row out as JSON by walking the columns TestPackageTable lists.
 */
#include "features/question_bank/api/database/package_row.h"

#include "features/question_bank/database/table_mapping.h"

namespace zendor::question_bank {

Json TestPackageData::toJson() const
{
    return rowToJson<TestPackageTable>(*this);
}

} // namespace zendor::question_bank
