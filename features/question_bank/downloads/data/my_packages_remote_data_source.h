#pragma once

#include "core/network/base_response.h"
#include "core/network/request_options.h"
#include "features/question_bank/downloads/domain/downloaded_package_entity.h"
#include "features/question_bank/purchased_packages/data/purchased_packages_models.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::question_bank {

// The purchased-package endpoints. Failures of the client pass on unchanged (and are
// logged); an answer that cannot be read throws json::KindError or the parser's error.
class MyPackagesRemoteDataSource {
public:
    virtual ~MyPackagesRemoteDataSource() = default;

    // The package file: none for an empty "data" list. A "data" that is missing, null or
    // not a list is a failure, so a broken answer never installs an empty package.
    virtual QCoro::Task<std::optional<DownloadedPackageEntity>>
    downloadPackageFile(qint64 packageId, DownloadProgress onReceiveProgress) = 0;

    // The package detail in its envelope; its data is absent for an empty, missing or null "data".
    virtual QCoro::Task<BaseResponse<DownloadedPackageEntity>> getPackageDetail(std::optional<qint64> categoryId,
                                                                                qint64 packageId) = 0;

    // One page of the courses the user owns packages in; "search" only with a query.
    virtual QCoro::Task<BaseResponse<PurchasedPackagesModel>> getPurchasedPackages(int page,
                                                                                   std::optional<QString> query) = 0;
};

} // namespace zendor::question_bank
