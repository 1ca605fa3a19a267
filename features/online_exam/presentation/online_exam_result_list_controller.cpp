/*
 * Loads the user's exam results one page at a time and reports progress as status changes. A
 * request passes to the loader, which calls back fetchPage for the answer and then one of two
 * callbacks for the outcome. The rows stay in the paging object, while the state carries only the
 * status and the search flag.
 */
#include "features/online_exam/presentation/online_exam_result_list_controller.h"

#include "core/widget/paged_list/envelope_page.h"
namespace zendor::online_exam {

// Members are initialised in declaration order, so paging_ must stay declared before loader_,
// which is given it here.
OnlineExamResultListController::OnlineExamResultListController(GetOnlineExamResultListUseCase& getResults)
    : Controller(OnlineExamResultListState{}),
      getResults_(getResults),
      loader_(paging_, [this](int page, std::optional<QString> query) { return fetchPage(page, std::move(query)); },
              {.pageLoaded = [this](const auto&) { emitStatus(OnlineExamResultListStateStatus::loaded); },
               .failed = [this](const DataFailed&) { emitStatus(OnlineExamResultListStateStatus::failed); }})
{
    connect(this, &StateHolderBase::closed, this, [this] { paging_.dispose(); });
}

void OnlineExamResultListController::emitStatus(OnlineExamResultListStateStatus status)
{
    emitState(state().withChanges(model::change(&OnlineExamResultListState::status, status)));
}

void OnlineExamResultListController::getOnlineExamResults(bool refresh, std::optional<QString> query, int page)
{
    // The loader's own flag: showing the search field replaces the status while a page loads.
    if (isClosed() || (loader_.isLoading() && !refresh))
        return;
    loader_.load(refresh, std::move(query), page);
}

// Runs under the loader, one page at a time.
GuardedTask<PageOfItems<OnlineExamResultListDataEntity>>
OnlineExamResultListController::fetchPage(int page, std::optional<QString> query)
{
    // Emitted here and not when the load is asked for, so a refresh that has to wait reports
    // loading only once its own fetch starts.
    emitStatus(OnlineExamResultListStateStatus::loading);
    const OnlineExamResultListParams params{page, std::move(query)};
    auto request = getResults_.call(params);
    const auto answer = co_await std::move(request);
    co_return pageOf(answer.data());
}

void OnlineExamResultListController::setSearchBarVisible(bool visible)
{
    // Both fields change in one emission, so a listener that sees this status can read the new
    // flag at once.
    emitState(state().withChanges(
        model::change(&OnlineExamResultListState::status, OnlineExamResultListStateStatus::toggleSearchBar),
        model::change(&OnlineExamResultListState::toggleSearchBar, std::optional<bool>(visible))));
}

} // namespace zendor::online_exam

#include "moc_online_exam_result_list_controller.cpp"
