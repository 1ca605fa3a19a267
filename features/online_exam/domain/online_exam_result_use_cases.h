/*
 * Binds a parameter record to the repository call that fetches an exam question's package, with no
 * logic of its own.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "core/app/model/json_form.h"
#include "core/app/model/record.h"
#include "features/online_exam/domain/online_exam_result_repository.h"

namespace zendor {

struct OnlineExamPackageDetailParams {
    qint64 testPackageId = 0;
    qint64 examId = 0;
    qint64 categoryId = 0;
    ZENDOR_RECORD(OnlineExamPackageDetailParams, testPackageId, examId, categoryId)
    ZENDOR_JSON_KEYS(OnlineExamPackageDetailParams, (testPackageId, "testPackageId"), (examId, "examId"),
                     (categoryId, "categoryId"))
};

// The member pointers follow the repository's argument order (category, exam, package), not the
// record's. All three are qint64, so a swap would compile and ask for the wrong package.
struct GetOnlineExamPackageDetailUseCase final
    : ForwardingUseCase<&OnlineExamResultRepository::getExamQuizPackageResult,
                        &OnlineExamPackageDetailParams::categoryId, &OnlineExamPackageDetailParams::examId,
                        &OnlineExamPackageDetailParams::testPackageId> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor
