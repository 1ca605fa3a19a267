#pragma once

#include "features/question_bank/downloads/domain/download_package_params.h"
#include "features/question_bank/downloads/domain/my_packages_repository.h"

namespace zendor {

class GetPackageDetailUseCase {
public:
    explicit GetPackageDetailUseCase(MyPackagesRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<BaseResponse<TestItemListEntity>>> call(DownloadPackageParams params)
    {
        return repository_.getPackageDetail(params.categoryId, params.packageId);
    }

private:
    MyPackagesRepository& repository_;
};

} // namespace zendor
