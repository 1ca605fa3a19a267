#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/online_exam/api/domain/online_exam_result_use_cases.h"
#include "features/online_exam/presentation/online_exam_result_state.h"

namespace zendor::online_exam {

// One exam's result. A failure keeps the result loaded before it.
class OnlineExamResultController : public Controller<OnlineExamResultState> {
    Q_OBJECT
public:
    explicit OnlineExamResultController(GetOnlineExamResultUseCase& getResult);

    // Ignored while loading. An answer without a result object fails: there is nothing to show.
    GuardedTask<void> getResult(qint64 examId);

private:
    [[nodiscard]] OnlineExamResultState withStatus(OnlineExamResultStateStatus status) const;

    GetOnlineExamResultUseCase& getResult_;
};

} // namespace zendor::online_exam
