#pragma once

#include "features/question_bank/api/database/category_row.h"
#include "features/question_bank/api/domain/category_entity.h"

#include <memory>
#include <optional>
#include <vector>

namespace zendor::question_bank {

// The chain of the category `catId` up to its root, built from stored rows. A
// category or parent id without a row ends the chain in a node without id and
// title. A chain that loops back on itself ends at the last node before the
// first repeated id, which then stands as the root.
std::shared_ptr<const CategoryEntity> buildCourseChain(const std::vector<TestCategoryData>& categories,
                                                       std::optional<qint64> catId);

// One row per node of an entity's chain, root first, each naming the node above
// it as parent (none for the root). A looping chain stops at the first repeated id.
std::vector<TestCategoryData> categoryRowsRootFirst(const CategoryEntity* category);

} // namespace zendor::question_bank
