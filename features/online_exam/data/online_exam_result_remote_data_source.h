#pragma once

#include "core/network/api_client.h"
#include "core/network/base_response.h"
#include "features/online_exam/api/data/online_exam_test_model.h"
#include "features/online_exam/data/online_exam_result_models.h"
#include "features/question_bank/api/data/packages_list_data.h"

#include <QCoro/QCoroTask>

namespace zendor::online_exam {

// The requests of the online exam results. Failures come as the AppException family.
class OnlineExamResultRemoteDataSource {
public:
    virtual ~OnlineExamResultRemoteDataSource() = default;

    virtual QCoro::Task<BaseResponse<OnlineExamResultListModel>> getOnlineExamResults(int page,
                                                                                      std::optional<QString> query) = 0;
    virtual QCoro::Task<BaseResponse<OnlineExamResultModel>> getOnlineExamResult(qint64 examId) = 0;
    virtual QCoro::Task<BaseResponse<OnlineExamAnswerListModel>> getOnlineExamAnswerSheet(qint64 examId, int page) = 0;
    // One question as the exam's question list sends it, with its "quiz", "exam" and "quiz_package".
    virtual QCoro::Task<BaseResponse<OnlineExamTestItemModel>> getOnlineExamAnswerDetail(qint64 questionId) = 0;
    virtual QCoro::Task<BaseResponse<question_bank::PackagesListData>>
    getExamQuizPackageResult(qint64 categoryId, qint64 examId, qint64 packageId) = 0;
};

class OnlineExamResultRemoteDataSourceImpl final : public OnlineExamResultRemoteDataSource {
public:
    static constexpr const char* resultListPath = "exam/exam-result";
    static constexpr const char* resultPath = "exam/exam-result/";
    static constexpr const char* answerSheetPath = "exam/exam-answer-sheet/";
    static constexpr const char* answerDetailPath = "exam/exam-answer-detail/";
    static constexpr const char* quizPackageResultPath = "exam/exam-quiz-package-result";
    // Rows of one answer sheet page; the other lists page by 20.
    static constexpr int answerSheetPageSize = 100;
    explicit OnlineExamResultRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    // The search goes as typed: the online exam lists send Persian digits unchanged.
    QCoro::Task<BaseResponse<OnlineExamResultListModel>> getOnlineExamResults(int page,
                                                                              std::optional<QString> query) override;
    QCoro::Task<BaseResponse<OnlineExamResultModel>> getOnlineExamResult(qint64 examId) override;
    QCoro::Task<BaseResponse<OnlineExamAnswerListModel>> getOnlineExamAnswerSheet(qint64 examId, int page) override;
    QCoro::Task<BaseResponse<OnlineExamTestItemModel>> getOnlineExamAnswerDetail(qint64 questionId) override;
    QCoro::Task<BaseResponse<question_bank::PackagesListData>>
    getExamQuizPackageResult(qint64 categoryId, qint64 examId, qint64 packageId) override;

private:
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::online_exam
