#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QtGlobal>

#include <optional>

namespace zendor::question_bank {

// Parameters of GetPackageDetailUseCase: the package and the category it is asked for in.
struct DownloadPackageParams {
    qint64 packageId = 0;
    std::optional<qint64> categoryId{};

    ZENDOR_RECORD(DownloadPackageParams, packageId, categoryId)
    ZENDOR_JSON_KEYS(DownloadPackageParams, (packageId, "packageId"), (categoryId, "categoryId"))
};

} // namespace zendor::question_bank
