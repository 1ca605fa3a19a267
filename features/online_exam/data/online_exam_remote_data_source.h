#pragma once

#include "core/network/base_response.h"
#include "features/online_exam/api/data/online_exam_test_model.h"
#include "features/online_exam/data/online_exam_list_model.h"

#include <QDateTime>

#include <QCoro/QCoroTask>

namespace zendor::online_exam {

class OnlineExamRemoteDataSource {
public:
    virtual ~OnlineExamRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<OnlineExamListModel>> getOnlineExams(ExamType examType, int page,
                                                                          std::optional<QString> query) = 0;
    virtual QCoro::Task<BaseResponse<OnlineExamListModel>> getMyOnlineExams(int page, std::optional<QString> query) = 0;
    virtual QCoro::Task<BaseResponse<OnlineExamTestListModel>> getOnlineExamTests(qint64 examId) = 0;
    // The data is the whole answer body.
    virtual QCoro::Task<BaseResponse<Json>> submitExamAnswers(Json answerList, qint64 examId) = 0;
    // The server's clock in local time; no data when its text is not a date-time. An answer
    // whose "data" is not a text throws.
    virtual QCoro::Task<BaseResponse<QDateTime>> getServerTime() = 0;
};

} // namespace zendor::online_exam
