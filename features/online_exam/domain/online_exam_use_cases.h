/*
 * Ties requests of the online exam repository to the parameter objects that callers fill in. Each
 * use case is only a list of template arguments, the repository method first and then pointers to
 * the params fields it needs, and inherits its constructors from ForwardingUseCase.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/online_exam/domain/online_exam_params.h"
#include "features/online_exam/domain/online_exam_repository.h"

namespace zendor::online_exam {

struct GetOnlineExamsUseCase final
    : ForwardingUseCase<&OnlineExamRepository::getOnlineExams, &OnlineExamListParams::examType,
                        &OnlineExamListParams::page, &OnlineExamListParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetMyOnlineExamsUseCase final
    : ForwardingUseCase<&OnlineExamRepository::getMyOnlineExams, &MyOnlineExamListParams::page,
                        &MyOnlineExamListParams::query> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetOnlineExamTestsUseCase final
    : ForwardingUseCase<&OnlineExamRepository::getOnlineExamTests, &MyOnlineExamTestListParams::examId> {
    using ForwardingUseCase::ForwardingUseCase;
};

// The answers are listed before the exam id, so a change to the repository method's arguments has
// to be matched here.
struct SubmitOnlineExamAnswersUseCase final
    : ForwardingUseCase<&OnlineExamRepository::submitExamAnswers, &OnlineExamSubmitAnswerParams::answerList,
                        &OnlineExamSubmitAnswerParams::examId> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetServerTimeUseCase final : ForwardingUseCase<&OnlineExamRepository::getServerTime> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::online_exam
