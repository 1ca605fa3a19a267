/*
 * Connects the remote source of purchased packages with local knowledge of what is downloaded.
 * Requests go through remoteCall together with the network state, and the results come back
 * wrapped in DataSuccess. The download and the detail are converted inside that call; the list is
 * converted after it, because each package also needs a local lookup.
 */
#include "features/question_bank/downloads/data/my_packages_repository_impl.h"

#include "core/network/connection_gate.h"
#include "features/question_bank/downloads/data/downloaded_items_parser.h"
#include "features/question_bank/downloads/downloads_log.h"

namespace zendor::question_bank {

// All three are kept as references, so they must outlive the repository and the calls it has
// started.
MyPackagesRepositoryImpl::MyPackagesRepositoryImpl(NetworkInfo& networkInfo,
                                                   MyPackagesRemoteDataSource& remoteDataSource,
                                                   LocalDataSource& localDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource), localDataSource_(localDataSource)
{
}

QCoro::Task<DataSuccess<std::optional<DownloadedPackageEntity>>>
MyPackagesRepositoryImpl::downloadPackage(qint64 packageId, DownloadProgress onReceiveProgress)
{
    auto call = remoteCall(
        networkInfo_,
        [this, packageId, &onReceiveProgress] {
            // The callback is captured by reference because a by-value capture is const in this
            // lambda, and the move would turn into a copy. The reference holds while the call
            // runs, since the parameter lives in this coroutine's frame until the await below
            // ends. The move uses the callback up, so it serves one request.
            return remoteDataSource_.downloadPackageFile(packageId, std::move(onReceiveProgress));
        },
        [](std::optional<DownloadedPackageEntity> rows) { return DataSuccess(std::move(rows)); });
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<BaseResponse<TestItemListEntity>>>
MyPackagesRepositoryImpl::getPackageDetail(std::optional<qint64> categoryId, qint64 packageId)
{
    // The conversion reads the contents back, so a damaged one fails inside the call.
    auto call = remoteCall(
        networkInfo_,
        [this, categoryId, packageId] { return remoteDataSource_.getPackageDetail(categoryId, packageId); },
        [](const BaseResponse<DownloadedPackageEntity>& answer) { return DataSuccess(answer.map(toQuestionList)); });
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<BaseResponse<PurchasedPackagesEntity>>>
MyPackagesRepositoryImpl::getPurchasedPackages(int page, std::optional<QString> query)
{
    auto call = remoteCall(networkInfo_, [this, page, query = std::move(query)] {
        return remoteDataSource_.getPurchasedPackages(page, query);
    });
    // Awaited outside the try block, so a failure of remoteCall leaves as it is and is not
    // converted a second time.
    const BaseResponse<PurchasedPackagesModel> answer = co_await std::move(call);
    try {
        if (!answer.data) {
            qCWarning(lcDownloads) << "The purchased packages answer carries no data";
            // Caught by the handler below, so the caller sees a DataFailed here as well.
            throw AppException();
        }
        BaseResponse<PurchasedPackagesEntity> converted = answer.map(toPurchasedPackagesEntity);
        // One lookup after another: the database runs one statement at a time anyway.
        const std::vector<PurchasedCoursePtr> courses =
            converted.data->data.value_or(std::vector<PurchasedCoursePtr>());
        // The copied list holds pointers to the same packages as the converted answer, so setting
        // downloaded through it changes the result. An absent list counts as empty.
        for (const PurchasedCoursePtr& course : courses)
            for (const PurchasedPackagePtr& package : *course->quizPackages) {
                auto lookup = localDataSource_.isPackageDownloaded(*package->id);
                package->downloaded = co_await std::move(lookup);
            }
        co_return DataSuccess(std::move(converted));
    } catch (...) {
        // Covers the conversion and the local lookups: if a single lookup fails, the whole page
        // fails, and no partly marked list is returned.
        throw DataFailed::fromCurrentException();
    }
}

} // namespace zendor::question_bank
