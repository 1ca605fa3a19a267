/*
 * Binds package downloading to the repository: the two field pointers stand in the order of
 * downloadPackage's arguments, packageId then onReceiveProgress, and must follow a change there.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/question_bank/downloads/domain/download_package_file_params.h"
#include "features/question_bank/downloads/domain/my_packages_repository.h"

namespace zendor::question_bank {

struct DownloadPackageUseCase final
    : ForwardingUseCase<&MyPackagesRepository::downloadPackage, &DownloadPackageFileParams::packageId,
                        &DownloadPackageFileParams::onReceiveProgress> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::question_bank
