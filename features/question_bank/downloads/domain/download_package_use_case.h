#pragma once

#include "features/question_bank/downloads/domain/download_package_file_params.h"
#include "features/question_bank/downloads/domain/my_packages_repository.h"

namespace zendor {

class DownloadPackageUseCase {
public:
    explicit DownloadPackageUseCase(MyPackagesRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<std::optional<DownloadedPackageEntity>>> call(DownloadPackageFileParams params)
    {
        return repository_.downloadPackage(params.packageId, std::move(params.onReceiveProgress));
    }

private:
    MyPackagesRepository& repository_;
};

} // namespace zendor
