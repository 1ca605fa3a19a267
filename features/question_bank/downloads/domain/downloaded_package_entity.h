#pragma once

#include "features/question_bank/api/database/question_row.h"

#include <vector>

namespace zendor::question_bank {

// The questions of one downloaded package, ready to install.
struct DownloadedPackageEntity {
    std::vector<TestItemData> rows{};
};

} // namespace zendor::question_bank
