#pragma once

#include "core/base/json.h"
#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/online_exam/domain/online_exam_entities.h"
#include "features/question_bank/api/domain/question_list_entity.h"

#include <QDateTime>

#include <QCoro/QCoroTask>

namespace zendor::online_exam {

// Every operation throws DataFailed: NoInternetException offline, the AppException of a failed
// request unchanged, a plain AppException for an answer that does not decode.
class OnlineExamRepository {
public:
    virtual ~OnlineExamRepository() = default;
    virtual QCoro::Task<DataSuccess<BaseResponse<OnlineExamListEntity>>>
    getOnlineExams(ExamType examType, int page, std::optional<QString> query) = 0;
    virtual QCoro::Task<DataSuccess<BaseResponse<OnlineExamListEntity>>>
    getMyOnlineExams(int page, std::optional<QString> query) = 0;
    virtual QCoro::Task<DataSuccess<BaseResponse<question_bank::TestItemListEntity>>>
    getOnlineExamTests(qint64 examId) = 0;
    // answerList: [{"id", "answer"}, ...]; the data is the server's whole answer.
    virtual QCoro::Task<DataSuccess<BaseResponse<Json>>> submitExamAnswers(Json answerList, qint64 examId) = 0;
    // No data when the server's text is not a date-time.
    virtual QCoro::Task<DataSuccess<BaseResponse<QDateTime>>> getServerTime() = 0;
};

} // namespace zendor::online_exam
