#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/online_exam/api/domain/online_exam_result_use_cases.h"
#include "features/online_exam/api/presentation/online_exam_answer_sheet_state.h"

namespace zendor::online_exam {

// The state holder of an online exam's answer sheet: its pages of rows, a row's question in
// full, and the package a question came from (the question-info dialog takes one of its own
// for that). The pages load one at a time by the loader's own flag, since a row's detail
// replaces the status while a page loads.
class OnlineExamAnswerSheetController : public Controller<OnlineExamAnswerSheetState> {
    Q_OBJECT
public:
    OnlineExamAnswerSheetController(GetOnlineExamAnswerSheetUseCase& getAnswerSheet,
                                    GetOnlineExamAnswerDetailUseCase& getAnswerDetail,
                                    GetOnlineExamPackageDetailUseCase& getPackageDetail);

    // The first call's exam is kept: later pages are of that exam.
    void getAnswerSheet(qint64 examId, int page = 1);
    // The question of the row at `index` in full; ignored while a question loads.
    GuardedTask<void> getAnswerDetail(qint64 questionId, int index);
    // Ignored while a package loads; the loaded package is the state's packageDetail.
    GuardedTask<void> getExamPackageDetails(qint64 categoryId, qint64 examId, qint64 packageId);
    // Why the latest package load failed; none after a success.
    [[nodiscard]] const std::optional<DataFailed>& packageFailure() const { return packageFailure_; }

    PagingController<OnlineExamAnswerListDataEntity>& pagingController() { return paging_; }
    [[nodiscard]] std::optional<qint64> examId() const { return examId_; }
    // Why the last question detail failed, for the page to say.
    [[nodiscard]] const AppExceptionPtr& lastFailure() const { return lastFailure_; }

private:
    GuardedTask<PageOfItems<OnlineExamAnswerListDataEntity>> fetchPage(int page);
    [[nodiscard]] OnlineExamAnswerSheetState withStatus(OnlineExamAnswerSheetStateStatus status) const;
    void emitStatus(OnlineExamAnswerSheetStateStatus status);

    GetOnlineExamAnswerSheetUseCase& getAnswerSheet_;
    GetOnlineExamAnswerDetailUseCase& getAnswerDetail_;
    GetOnlineExamPackageDetailUseCase& getPackageDetail_;
    std::optional<qint64> examId_;
    AppExceptionPtr lastFailure_;
    std::optional<DataFailed> packageFailure_;
    PagingController<OnlineExamAnswerListDataEntity> paging_;
    PagedListLoader<OnlineExamAnswerListDataEntity> loader_;
};

} // namespace zendor::online_exam
