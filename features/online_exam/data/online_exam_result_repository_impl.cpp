#include "features/online_exam/data/online_exam_result_repository_impl.h"

#include "core/network/connection_gate.h"
#include "features/catalogue/data/packages_repository_impl.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor {

OnlineExamResultRepositoryImpl::OnlineExamResultRepositoryImpl(NetworkInfo& networkInfo,
                                                               OnlineExamResultRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<PackagePtr>>
OnlineExamResultRepositoryImpl::getExamQuizPackageResult(qint64 categoryId, qint64 examId, qint64 packageId)
{
    return remoteCall(
        networkInfo_,
        [this, categoryId, examId, packageId] {
            return remoteDataSource_.getExamQuizPackageResult(categoryId, examId, packageId);
        },
        [](const BaseResponse<PackagesListData>& answer) {
            if (!answer.data) {
                qCWarning(lcOnlineExam) << "The exam question's package answer holds no package";
                throw AppException();
            }
            return DataSuccess<PackagePtr>(toPackagesListEntity(*answer.data));
        });
}

} // namespace zendor
