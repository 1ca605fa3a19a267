/*
 * Binds the package detail request to the repository. The field pointers follow getPackageDetail's
 * argument order, categoryId first, not the order in which DownloadPackageParams declares them.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/question_bank/downloads/domain/download_package_params.h"
#include "features/question_bank/downloads/domain/my_packages_repository.h"

namespace zendor::question_bank {

struct GetPackageDetailUseCase final
    : ForwardingUseCase<&MyPackagesRepository::getPackageDetail, &DownloadPackageParams::categoryId,
                        &DownloadPackageParams::packageId> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::question_bank
