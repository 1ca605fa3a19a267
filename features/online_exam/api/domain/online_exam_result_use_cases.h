/*
 * Turns one params record into one call on the result repository. Each use case names a repository
 * method and then the record fields to pass, so the field list has to follow the order of that
 * method's arguments. The types add no logic of their own and only inherit the base's
 * constructors.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/online_exam/api/domain/online_exam_result_params.h"
#include "features/online_exam/api/domain/online_exam_result_repository.h"

namespace zendor::online_exam {

struct GetOnlineExamResultListUseCase final
    : ForwardingUseCase<&OnlineExamResultRepository::getOnlineExamResults, &OnlineExamResultListParams::page,
                        &OnlineExamResultListParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetOnlineExamResultUseCase final
    : ForwardingUseCase<&OnlineExamResultRepository::getOnlineExamResult, &OnlineExamResultParams::examId> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetOnlineExamAnswerSheetUseCase final
    : ForwardingUseCase<&OnlineExamResultRepository::getOnlineExamAnswerSheet, &OnlineExamAnswerListParams::examId,
                        &OnlineExamAnswerListParams::page> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetOnlineExamAnswerDetailUseCase final
    : ForwardingUseCase<&OnlineExamResultRepository::getOnlineExamAnswerDetail,
                        &OnlineExamAnswerDetailParams::questionId> {
    using ForwardingUseCase::ForwardingUseCase;
};

// The repository method takes category, exam, package, while the record declares package, exam,
// category. The list follows the method; all three are qint64, so the compiler would not notice a
// wrong order.
struct GetOnlineExamPackageDetailUseCase final
    : ForwardingUseCase<&OnlineExamResultRepository::getExamQuizPackageResult,
                        &OnlineExamPackageDetailParams::categoryId, &OnlineExamPackageDetailParams::examId,
                        &OnlineExamPackageDetailParams::testPackageId> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::online_exam
