/*
 * Declares the side of the online exams that talks to the server: the exam lists, an exam's
 * questions, the handing in of answers and the server's time. Each call gives a coroutine task
 * whose result is a BaseResponse envelope, still holding wire models or plain values;
 * OnlineExamRepositoryImpl turns the models into entities.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/online_exam/data/online_exam_remote_data_source.h"

namespace zendor::online_exam {

class OnlineExamRemoteDataSourceImpl final : public OnlineExamRemoteDataSource {
public:
    static constexpr const char* listPath = "exam/list";
    static constexpr const char* myListPath = "user-purchases/exam/list";
    static constexpr const char* testListPath = "exam/exam-test-list/";
    static constexpr const char* takeExamPath = "exam/take-exam";
    static constexpr const char* serverTimePath = "zendor-information/time";
    explicit OnlineExamRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    // The search goes as given: these lists send Persian digits as typed.
    QCoro::Task<BaseResponse<OnlineExamListModel>> getOnlineExams(ExamType examType, int page,
                                                                  std::optional<QString> query) override;
    QCoro::Task<BaseResponse<OnlineExamListModel>> getMyOnlineExams(int page, std::optional<QString> query) override;
    QCoro::Task<BaseResponse<OnlineExamTestListModel>> getOnlineExamTests(qint64 examId) override;
    QCoro::Task<BaseResponse<Json>> submitExamAnswers(Json answerList, qint64 examId) override;
    QCoro::Task<BaseResponse<QDateTime>> getServerTime() override;

private:
    // Shared ownership keeps the client alive for as long as this object exists.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::online_exam
