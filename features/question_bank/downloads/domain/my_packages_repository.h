#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "core/network/request_options.h"
#include "features/question_bank/api/domain/question_list_entity.h"
#include "features/question_bank/downloads/domain/downloaded_package_entity.h"
#include "features/question_bank/downloads/domain/purchased_packages_entity.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::question_bank {

// The user's purchased packages on the server. Offline, every call throws DataFailed with
// NoInternetException before anything is sent; any other failure is thrown as DataFailed.
class MyPackagesRepository {
public:
    virtual ~MyPackagesRepository() = default;

    // The package file's questions; none when the package holds no question.
    virtual QCoro::Task<DataSuccess<std::optional<DownloadedPackageEntity>>>
    downloadPackage(qint64 packageId, DownloadProgress onReceiveProgress) = 0;

    // The package's questions as entities, in the answer's envelope; its data is absent
    // when the answer holds no question.
    virtual QCoro::Task<DataSuccess<BaseResponse<TestItemListEntity>>>
    getPackageDetail(std::optional<qint64> categoryId, qint64 packageId) = 0;

    // One page of the courses the user owns packages in, each package marked downloaded when
    // the local database holds it. An entry without a package list, or a package without an
    // id, fails the page.
    virtual QCoro::Task<DataSuccess<BaseResponse<PurchasedPackagesEntity>>>
    getPurchasedPackages(int page, std::optional<QString> query) = 0;
};

} // namespace zendor::question_bank
