#include "features/question_bank/downloads/data/my_packages_repository_impl.h"

#include "core/network/connection_gate.h"

#include "features/question_bank/downloads/data/downloaded_items_parser.h"
#include "features/question_bank/downloads/data/downloads_log.h"

namespace zendor {
namespace {

// Inside a catch block: the failure as DataFailed. One outside the AppException family
// (an unreadable answer) is logged with its reason, which the plain AppException drops.
DataFailed failureOfCurrent()
{
    try {
        throw;
    } catch (const DataFailed&) {
    } catch (const AppException&) {
    } catch (const std::exception& error) {
        qCWarning(zendorDownloads) << "Unreadable package answer:" << error.what();
    } catch (...) {
    }
    return DataFailed::fromCurrentException();
}

} // namespace

MyPackagesRepositoryImpl::MyPackagesRepositoryImpl(NetworkInfo& networkInfo,
                                                   MyPackagesRemoteDataSource& remoteDataSource,
                                                   LocalDataSource& localDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource), localDataSource_(localDataSource)
{
}

QCoro::Task<DataSuccess<std::optional<DownloadedPackageEntity>>>
MyPackagesRepositoryImpl::downloadPackage(qint64 packageId, DownloadProgress onReceiveProgress)
{
    auto gate = requireConnection(networkInfo_);
    co_await std::move(gate);
    try {
        auto download = remoteDataSource_.downloadPackageFile(packageId, std::move(onReceiveProgress));
        co_return DataSuccess(co_await std::move(download));
    } catch (...) {
        throw failureOfCurrent();
    }
}

QCoro::Task<DataSuccess<BaseResponse<TestItemListEntity>>>
MyPackagesRepositoryImpl::getPackageDetail(std::optional<qint64> categoryId, qint64 packageId)
{
    auto gate = requireConnection(networkInfo_);
    co_await std::move(gate);
    try {
        auto request = remoteDataSource_.getPackageDetail(categoryId, packageId);
        const BaseResponse<DownloadedPackageEntity> answer = co_await std::move(request);
        co_return DataSuccess(answer.map(toQuestionList));
    } catch (...) {
        throw failureOfCurrent();
    }
}

} // namespace zendor
