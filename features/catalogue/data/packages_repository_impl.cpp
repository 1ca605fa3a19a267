/*
 * Fetches a page of packages through remoteCall with the network info and maps the decoded model
 * to the domain entity, keeping the envelope around it.
 */
#include "features/catalogue/data/packages_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::catalogue {

PackagesRepositoryImpl::PackagesRepositoryImpl(NetworkInfo& networkInfo, PackagesRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<question_bank::PackagesListEntity>>>
PackagesRepositoryImpl::getPackages(std::optional<qint64> courseId, int page, std::optional<QString> query)
{
    return remoteCall(
        networkInfo_,
        [this, courseId, page, query = std::move(query)] {
            // Runs from a stored lambda, so the arguments are its own copies, and the repository
            // must still exist when it is called.
            return remoteDataSource_.getPackages(courseId, page, query);
        },
        [](const BaseResponse<question_bank::PackagesListModel>& answer) {
            return DataSuccess(
                answer.map([](const question_bank::PackagesListModel& model) { return toPackagesListEntity(model); }));
        });
}

} // namespace zendor::catalogue
