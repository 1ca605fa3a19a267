#pragma once

#include "core/network/base_response.h"
#include "features/online_exam/data/online_exam_list_model.h"

#include <QCoro/QCoroTask>

namespace zendor::online_exam {

class OnlineExamRemoteDataSource {
public:
    virtual ~OnlineExamRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<OnlineExamListModel>> getOnlineExams(ExamType examType, int page,
                                                                          std::optional<QString> query) = 0;
    virtual QCoro::Task<BaseResponse<OnlineExamListModel>> getMyOnlineExams(int page, std::optional<QString> query) = 0;
};

} // namespace zendor::online_exam
