#pragma once

#include "core/base/service_locator.h"
#include "features/online_exam/data/online_exam_remote_data_source.h"

namespace zendor::online_exam {

class OnlineExamRemoteDataSourceImpl final : public OnlineExamRemoteDataSource {
public:
    static constexpr const char* listPath = "exam/list";
    static constexpr const char* myListPath = "user-purchases/exam/list";
    static constexpr const char* testListPath = "exam/exam-test-list/";
    static constexpr const char* takeExamPath = "exam/take-exam";
    static constexpr const char* serverTimePath = "zendor-information/time";

    // ApiClient is looked up in `locator` at the start of every call.
    explicit OnlineExamRemoteDataSourceImpl(ServiceLocator& locator = ServiceLocator::instance());

    // The search goes as given: these lists send Persian digits as typed.
    QCoro::Task<BaseResponse<OnlineExamListModel>> getOnlineExams(ExamType examType, int page,
                                                                  std::optional<QString> query) override;
    QCoro::Task<BaseResponse<OnlineExamListModel>> getMyOnlineExams(int page, std::optional<QString> query) override;
    QCoro::Task<BaseResponse<OnlineExamTestListModel>> getOnlineExamTests(qint64 examId) override;
    QCoro::Task<BaseResponse<Json>> submitExamAnswers(Json answerList, qint64 examId) override;
    QCoro::Task<BaseResponse<QDateTime>> getServerTime() override;

private:
    ServiceLocator& locator_;
};

} // namespace zendor::online_exam
