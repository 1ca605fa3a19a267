#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/online_exam/api/domain/online_exam_result_entities.h"
#include "features/question_bank/api/domain/package_entity.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <QCoro/QCoroTask>

namespace zendor::online_exam {

// The results of the user's online exams behind the connection gate; every failure is thrown
// as DataFailed (NoInternetException offline, a plain AppException for an answer that does not
// decode).
class OnlineExamResultRepository {
public:
    virtual ~OnlineExamResultRepository() = default;

    virtual QCoro::Task<DataSuccess<BaseResponse<OnlineExamResultListEntity>>>
    getOnlineExamResults(int page, std::optional<QString> query) = 0;
    virtual QCoro::Task<DataSuccess<BaseResponse<OnlineExamResultEntity>>> getOnlineExamResult(qint64 examId) = 0;
    virtual QCoro::Task<DataSuccess<BaseResponse<OnlineExamAnswerListEntity>>> getOnlineExamAnswerSheet(qint64 examId,
                                                                                                        int page) = 0;
    // The question in full, with its bank id, exam and package; an answer without one fails.
    virtual QCoro::Task<DataSuccess<question_bank::TestItemEntity>> getOnlineExamAnswerDetail(qint64 questionId) = 0;
    // The package an exam question came from, price in whole toman.
    virtual QCoro::Task<DataSuccess<question_bank::PackagePtr>>
    getExamQuizPackageResult(qint64 categoryId, qint64 examId, qint64 packageId) = 0;
};

} // namespace zendor::online_exam
