#pragma once

#include "features/question_bank/api/domain/question_entity.h"

#include <vector>

namespace zendor::question_bank {

// The questions of a package fetched without installing them.
struct TestItemListEntity {
    std::vector<TestItemEntity> items{};
};

} // namespace zendor::question_bank
