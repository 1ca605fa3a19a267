/*
 * Runs the exam result requests and turns their models into domain entities. Each method passes
 * remoteCall the network info, a lambda that starts the request and a converter. The result list,
 * the single result and the answer sheet keep their BaseResponse envelope, through the converter
 * that mapped builds. The question detail and the quiz package are handed out without it, so their
 * converters throw AppException when the envelope has no data.
 */
#include "features/online_exam/data/online_exam_result_repository_impl.h"

#include "core/network/connection_gate.h"
#include "features/online_exam/online_exam_log.h"
#include "features/question_bank/api/data/packages_list_data.h"

namespace zendor::online_exam {

namespace {

// Model is named by the caller because it appears only in the returned lambda's parameter; Convert
// is deduced from the argument.
template <class Model, class Convert>
auto mapped(Convert convert)
{
    // Captures convert by value, so the lambda can still be used after mapped has returned.
    return [convert](const BaseResponse<Model>& answer) { return DataSuccess(answer.map(convert)); };
}

// The exam question's mapping, keeping what the answer sheet's dialog needs besides.
DataSuccess<question_bank::TestItemEntity> toAnswerDetail(const BaseResponse<OnlineExamTestItemModel>& answer)
{
    // The result has no envelope in which missing data could show, so the gap has to be caught
    // before the dereferences below.
    if (!answer.data) {
        qCWarning(lcOnlineExam) << "The answer detail holds no question";
        throw AppException();
    }
    question_bank::TestItemEntity question = toExamQuestion(*answer.data);
    // These three fields are taken straight from the model, and only after the mapping, which
    // creates the entity they are set on.
    question.quiz = answer.data->quiz;
    question.exam = answer.data->exam;
    question.quizPackageInfo = answer.data->quizPackageInfo;
    return DataSuccess(std::move(question));
}

} // namespace

OnlineExamResultRepositoryImpl::OnlineExamResultRepositoryImpl(NetworkInfo& networkInfo,
                                                               OnlineExamResultRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<OnlineExamResultListEntity>>>
OnlineExamResultRepositoryImpl::getOnlineExamResults(int page, std::optional<QString> query)
{
    return remoteCall(
        networkInfo_,
        [this, page, query = std::move(query)] { return remoteDataSource_.getOnlineExamResults(page, query); },
        mapped<OnlineExamResultListModel>(&toOnlineExamResultListEntity));
}

QCoro::Task<DataSuccess<BaseResponse<OnlineExamResultEntity>>>
OnlineExamResultRepositoryImpl::getOnlineExamResult(qint64 examId)
{
    return remoteCall(
        networkInfo_, [this, examId] { return remoteDataSource_.getOnlineExamResult(examId); },
        mapped<OnlineExamResultModel>(&toOnlineExamResultEntity));
}

QCoro::Task<DataSuccess<BaseResponse<OnlineExamAnswerListEntity>>>
OnlineExamResultRepositoryImpl::getOnlineExamAnswerSheet(qint64 examId, int page)
{
    return remoteCall(
        networkInfo_, [this, examId, page] { return remoteDataSource_.getOnlineExamAnswerSheet(examId, page); },
        mapped<OnlineExamAnswerListModel>(&toOnlineExamAnswerListEntity));
}

QCoro::Task<DataSuccess<question_bank::TestItemEntity>>
OnlineExamResultRepositoryImpl::getOnlineExamAnswerDetail(qint64 questionId)
{
    return remoteCall(
        networkInfo_, [this, questionId] { return remoteDataSource_.getOnlineExamAnswerDetail(questionId); },
        &toAnswerDetail);
}

QCoro::Task<DataSuccess<question_bank::PackagePtr>>
OnlineExamResultRepositoryImpl::getExamQuizPackageResult(qint64 categoryId, qint64 examId, qint64 packageId)
{
    return remoteCall(
        networkInfo_,
        [this, categoryId, examId, packageId] {
            return remoteDataSource_.getExamQuizPackageResult(categoryId, examId, packageId);
        },
        [](const BaseResponse<question_bank::PackagesListData>& answer) {
            if (!answer.data) {
                qCWarning(lcOnlineExam) << "The exam question's package answer holds no package";
                throw AppException();
            }
            // The type is spelled out so that the result is a DataSuccess of PackagePtr, and not
            // of whatever type would be deduced from the argument.
            return DataSuccess<question_bank::PackagePtr>(toPackagesListEntity(*answer.data));
        });
}

} // namespace zendor::online_exam
