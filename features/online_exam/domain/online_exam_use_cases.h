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

} // namespace zendor::online_exam
