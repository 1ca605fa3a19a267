#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/online_exam/api/domain/online_exam_result_use_cases.h"
#include "features/online_exam/presentation/online_exam_result_list_state.h"

namespace zendor::online_exam {

// The user's online exam results, page by page. The loader keeps one load at a time by a flag
// of its own: showing the search field replaces the status while a page loads.
class OnlineExamResultListController : public Controller<OnlineExamResultListState> {
    Q_OBJECT
public:
    explicit OnlineExamResultListController(GetOnlineExamResultListUseCase& getResults);

    // Page 1 or refresh drops the rows first. While a page loads only a refresh is kept (it runs
    // when that load ends); any other call does nothing.
    void getOnlineExamResults(bool refresh = false, std::optional<QString> query = std::nullopt, int page = 1);
    void setSearchBarVisible(bool visible);

    PagingController<OnlineExamResultListDataEntity>& pagingController() { return paging_; }

private:
    GuardedTask<PageOfItems<OnlineExamResultListDataEntity>> fetchPage(int page, std::optional<QString> query);
    void emitStatus(OnlineExamResultListStateStatus status);

    GetOnlineExamResultListUseCase& getResults_;
    PagingController<OnlineExamResultListDataEntity> paging_;
    PagedListLoader<OnlineExamResultListDataEntity> loader_;
};

} // namespace zendor::online_exam
