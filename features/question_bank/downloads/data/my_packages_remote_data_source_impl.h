/*
 * Declares the purchased-package data source that works over an ApiClient. The list has a fixed
 * path, while the file and the detail share one built from the package id.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/question_bank/downloads/data/my_packages_remote_data_source.h"

#include <chrono>

namespace zendor::question_bank {

class MyPackagesRemoteDataSourceImpl final : public MyPackagesRemoteDataSource {
public:
    // The server may think this long before the detail's answer starts.
    static constexpr std::chrono::seconds kDetailTimeout{100};
    explicit MyPackagesRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    // Unlike getPackageDetail on the same path, this reports progress, takes no category and does
    // not use kDetailTimeout.
    QCoro::Task<std::optional<DownloadedPackageEntity>>
    downloadPackageFile(qint64 packageId, DownloadProgress onReceiveProgress) override;
    QCoro::Task<BaseResponse<DownloadedPackageEntity>> getPackageDetail(std::optional<qint64> categoryId,
                                                                        qint64 packageId) override;
    QCoro::Task<BaseResponse<PurchasedPackagesModel>> getPurchasedPackages(int page,
                                                                           std::optional<QString> query) override;

    static constexpr const char* purchasedPackagesPath = "user-purchases/quiz-package/list";

    // "user-purchases/quiz-package/detail/<id>"
    static QString detailPath(qint64 packageId);

private:
    // Shared ownership keeps the client alive for at least as long as this source.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::question_bank
