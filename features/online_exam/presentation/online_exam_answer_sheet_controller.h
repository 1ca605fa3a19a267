#pragma once

#include "core/app/state_holder.h"
#include "features/online_exam/domain/online_exam_result_use_cases.h"
#include "features/online_exam/presentation/online_exam_answer_sheet_state.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor {

// The state holder of an online exam's answer sheet. The question-info dialog takes one of its
// own for the package a question came from.
class OnlineExamAnswerSheetController : public Controller<OnlineExamAnswerSheetState> {
    Q_OBJECT
public:
    explicit OnlineExamAnswerSheetController(GetOnlineExamPackageDetailUseCase& getPackageDetail);

    // Ignored while a package loads; the loaded package is the state's packageDetail.
    QCoro::Task<void> getExamPackageDetails(qint64 categoryId, qint64 examId, qint64 packageId);
    // Why the latest package load failed; none after a success.
    [[nodiscard]] const std::optional<DataFailed>& packageFailure() const { return packageFailure_; }

private:
    [[nodiscard]] OnlineExamAnswerSheetState withStatus(OnlineExamAnswerSheetStateStatus status) const;

    GetOnlineExamPackageDetailUseCase& getPackageDetail_;
    std::optional<DataFailed> packageFailure_;
};

} // namespace zendor
