#pragma once

#include "core/app/model/record.h"
#include "core/utils/json.h"

#include <QtGlobal>

#include <optional>

namespace zendor {

// Parameters of GetPackageDetailUseCase: the package and the category it is asked for in.
struct DownloadPackageParams {
    qint64 packageId = 0;
    std::optional<qint64> categoryId{};

    // {"packageId": …, "categoryId": … or null}
    Json toJson() const;

    ZENDOR_RECORD(DownloadPackageParams, packageId, categoryId)
};

} // namespace zendor
