/*
 * Declares the domain-facing repository of the online exams, which runs the data source's requests
 * and wraps their answers in DataSuccess. The results keep their BaseResponse envelope, so a
 * caller has two layers to open before reaching the content.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/online_exam/data/online_exam_remote_data_source.h"
#include "features/online_exam/domain/online_exam_repository.h"

namespace zendor::online_exam {

class OnlineExamRepositoryImpl final : public OnlineExamRepository {
public:
    OnlineExamRepositoryImpl(NetworkInfo& networkInfo, OnlineExamRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<OnlineExamListEntity>>> getOnlineExams(ExamType examType, int page,
                                                                                std::optional<QString> query) override;
    QCoro::Task<DataSuccess<BaseResponse<OnlineExamListEntity>>>
    getMyOnlineExams(int page, std::optional<QString> query) override;
    QCoro::Task<DataSuccess<BaseResponse<question_bank::TestItemListEntity>>>
    getOnlineExamTests(qint64 examId) override;
    QCoro::Task<DataSuccess<BaseResponse<Json>>> submitExamAnswers(Json answerList, qint64 examId) override;
    QCoro::Task<DataSuccess<BaseResponse<QDateTime>>> getServerTime() override;

private:
    // Both members are plain references: the repository owns neither, and they must outlive it and
    // its unfinished tasks.
    NetworkInfo& networkInfo_;
    OnlineExamRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::online_exam
