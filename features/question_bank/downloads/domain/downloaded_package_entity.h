#pragma once

#include "features/question_bank/api/database/question_row.h"

#include <vector>

namespace zendor {

// The questions of one downloaded package, ready to install.
struct DownloadedPackageEntity {
    std::vector<TestItemData> rows{};
};

} // namespace zendor
