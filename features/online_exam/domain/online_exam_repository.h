#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/online_exam/domain/online_exam_entities.h"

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
};

} // namespace zendor::online_exam
