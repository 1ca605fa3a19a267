/*
 * Writes the package detail parameters as a JSON object with two keys.
 */
#include "features/question_bank/downloads/domain/download_package_params.h"

namespace zendor {

Json DownloadPackageParams::toJson() const
{
    return Json{{"packageId", packageId}, {"categoryId", json::fromOptional(categoryId)}};
}

} // namespace zendor
