/*
 * Fetches online exam data through the remote data source and hands it on to the domain side. Each
 * method gives remoteCall the network info, a lambda that starts the request and a converter for
 * its answer, then returns the resulting task without awaiting it. The lambdas capture this, so
 * the repository and the two objects it refers to have to outlive a call in progress.
 */
#include "features/online_exam/data/online_exam_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::online_exam {
namespace {

// Serves both exam lists, since they arrive as the same model. Only the content is converted; the
// result is still a BaseResponse.
DataSuccess<BaseResponse<OnlineExamListEntity>> toListAnswer(const BaseResponse<OnlineExamListModel>& answer)
{
    return DataSuccess(answer.map(&toOnlineExamListEntity));
}

} // namespace

OnlineExamRepositoryImpl::OnlineExamRepositoryImpl(NetworkInfo& networkInfo,
                                                   OnlineExamRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<OnlineExamListEntity>>>
OnlineExamRepositoryImpl::getOnlineExams(ExamType examType, int page, std::optional<QString> query)
{
    return remoteCall(
        networkInfo_,
        [this, examType, page, query = std::move(query)] {
            // The lambda is not mutable, so query is const here and the argument is a copy; the
            // captured search stays intact.
            return remoteDataSource_.getOnlineExams(examType, page, query);
        },
        &toListAnswer);
}

QCoro::Task<DataSuccess<BaseResponse<OnlineExamListEntity>>>
OnlineExamRepositoryImpl::getMyOnlineExams(int page, std::optional<QString> query)
{
    return remoteCall(
        networkInfo_,
        [this, page, query = std::move(query)] { return remoteDataSource_.getMyOnlineExams(page, query); },
        &toListAnswer);
}

QCoro::Task<DataSuccess<BaseResponse<question_bank::TestItemListEntity>>>
OnlineExamRepositoryImpl::getOnlineExamTests(qint64 examId)
{
    return remoteCall(
        networkInfo_, [this, examId] { return remoteDataSource_.getOnlineExamTests(examId); },
        [](const BaseResponse<OnlineExamTestListModel>& answer) {
            return DataSuccess(answer.map(&toTestItemListEntity));
        });
}

QCoro::Task<DataSuccess<BaseResponse<Json>>> OnlineExamRepositoryImpl::submitExamAnswers(Json answerList, qint64 examId)
{
    // The answers are moved into the lambda because this is a plain function, whose parameters end
    // when it returns and not when the task is done.
    return remoteCall(
        networkInfo_,
        [this, answerList = std::move(answerList), examId] {
            return remoteDataSource_.submitExamAnswers(answerList, examId);
        },
        [](BaseResponse<Json> answer) { return DataSuccess(std::move(answer)); });
}

QCoro::Task<DataSuccess<BaseResponse<QDateTime>>> OnlineExamRepositoryImpl::getServerTime()
{
    return remoteCall(
        networkInfo_, [this] { return remoteDataSource_.getServerTime(); },
        [](BaseResponse<QDateTime> answer) { return DataSuccess(std::move(answer)); });
}

} // namespace zendor::online_exam
