/*
 * Declares the repository through which the domain side reads exam results, answer sheets,
 * question details and quiz packages. Its methods return tasks built on the remote data source it
 * is given. Lists, results and sheets come inside a BaseResponse, whereas a question or a package
 * comes directly in DataSuccess.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/online_exam/api/domain/online_exam_result_repository.h"
#include "features/online_exam/data/online_exam_result_remote_data_source.h"

namespace zendor::online_exam {

class OnlineExamResultRepositoryImpl final : public OnlineExamResultRepository {
public:
    OnlineExamResultRepositoryImpl(NetworkInfo& networkInfo, OnlineExamResultRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<OnlineExamResultListEntity>>>
    getOnlineExamResults(int page, std::optional<QString> query) override;
    QCoro::Task<DataSuccess<BaseResponse<OnlineExamResultEntity>>> getOnlineExamResult(qint64 examId) override;
    QCoro::Task<DataSuccess<BaseResponse<OnlineExamAnswerListEntity>>> getOnlineExamAnswerSheet(qint64 examId,
                                                                                                int page) override;
    QCoro::Task<DataSuccess<question_bank::TestItemEntity>> getOnlineExamAnswerDetail(qint64 questionId) override;
    // An answer without a package is a failure.
    QCoro::Task<DataSuccess<question_bank::PackagePtr>> getExamQuizPackageResult(qint64 categoryId, qint64 examId,
                                                                                 qint64 packageId) override;

private:
    // Held by reference and not owned, so both objects must outlive the repository and the tasks
    // it has started.
    NetworkInfo& networkInfo_;
    OnlineExamResultRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::online_exam
