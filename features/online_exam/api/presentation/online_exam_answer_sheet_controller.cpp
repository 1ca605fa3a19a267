/*
 * Loads an exam's answer sheet page by page and, on request, one question in full or the package
 * it came from. Pages go from getAnswerSheet through the loader to fetchPage and end up in the
 * paging controller, while the state carries only a status for them. Question and package requests
 * go through controllerRequest, which gets a loading state and a handler each for success and
 * failure. All three kinds of request write the same status field, and each new state is a copy of
 * the current one, so earlier results survive a status change. The exam id must be set by
 * getAnswerSheet before a page is fetched.
 */
#include "features/online_exam/api/presentation/online_exam_answer_sheet_controller.h"

#include "core/app/controller_request.h"
#include "core/widget/paged_list/envelope_page.h"
#include "features/online_exam/data/online_exam_result_remote_data_source.h"

namespace zendor::online_exam {

namespace {

// Taken from the data source so that the loader and the request agree on what a full page is.
constexpr int kSheetPageSize = OnlineExamResultRemoteDataSourceImpl::answerSheetPageSize;

} // namespace

// The loader drives fetchPage and drops the search text, as the sheet has no search. It is built
// on paging_, so paging_ must stay declared before loader_ in the class.
OnlineExamAnswerSheetController::OnlineExamAnswerSheetController(GetOnlineExamAnswerSheetUseCase& getAnswerSheet,
                                                                 GetOnlineExamAnswerDetailUseCase& getAnswerDetail,
                                                                 GetOnlineExamPackageDetailUseCase& getPackageDetail)
    : Controller(OnlineExamAnswerSheetState{}),
      getAnswerSheet_(getAnswerSheet),
      getAnswerDetail_(getAnswerDetail),
      getPackageDetail_(getPackageDetail),
      loader_(
          paging_, [this](int page, const std::optional<QString>&) { return fetchPage(page); },
          {.pageLoaded = [this](const auto&) { emitStatus(OnlineExamAnswerSheetStateStatus::loaded); },
           .failed = [this](const DataFailed&) { emitStatus(OnlineExamAnswerSheetStateStatus::failed); }},
          kSheetPageSize)
{
    // Closing the holder also ends the paging controller; getAnswerSheet checks isClosed for that
    // reason.
    connect(this, &StateHolderBase::closed, this, [this] { paging_.dispose(); });
}

// Copies the current state and changes the status alone, so a loaded question, package and
// selected row stay in place.
OnlineExamAnswerSheetState OnlineExamAnswerSheetController::withStatus(OnlineExamAnswerSheetStateStatus status) const
{
    OnlineExamAnswerSheetState next = state();
    next.status = status;
    return next;
}

void OnlineExamAnswerSheetController::emitStatus(OnlineExamAnswerSheetStateStatus status)
{
    emitState(withStatus(status));
}

void OnlineExamAnswerSheetController::getAnswerSheet(qint64 examId, int page)
{
    // Only the first id counts. After getAnswerSheet(7), a call with 9 still loads pages of exam
    // 7.
    if (!examId_)
        examId_ = examId;
    // The paging controller is disposed once the holder is closed, so nothing may be loaded into
    // it any more.
    if (isClosed())
        return;
    // Asking again for the page that failed is a retry and goes through the paging controller. If
    // page 3 failed and is still the next key, a call for 3 retries it, while a call for 1 goes to
    // the loader.
    if (paging_.error() && page == paging_.nextPageKey())
        paging_.retryLastFailedRequest();
    else
        loader_.loadPage(page);
}

// Runs under the loader, one page at a time.
GuardedTask<PageOfItems<OnlineExamAnswerListDataEntity>> OnlineExamAnswerSheetController::fetchPage(int page)
{
    // Sent for every page, so this status does not mean that the sheet is still empty.
    emitStatus(OnlineExamAnswerSheetStateStatus::loading);
    // Without an exam id the request would go out with 0, the record's own default.
    const OnlineExamAnswerListParams params{examId_.value_or(0), page};
    auto request = getAnswerSheet_.call(params);
    const auto answer = co_await std::move(request);
    PageOfItems<OnlineExamAnswerListDataEntity> result = pageOf(answer.data());
    // A later page with neither rows nor pagination says nothing more will come.
    if (!result.items && !result.pagination && page > PagingControllerBase::firstPageKey)
        result.items.emplace();
    co_return result;
}

GuardedTask<void> OnlineExamAnswerSheetController::getAnswerDetail(qint64 questionId, int index)
{
    // The earlier answerDetail stays in this state while the new question loads, so the status,
    // not the presence of a detail, tells whether it belongs to selectedIndex.
    OnlineExamAnswerSheetState loading = withStatus(OnlineExamAnswerSheetStateStatus::loadingAnswerDetails);
    loading.selectedIndex = index;
    const OnlineExamAnswerDetailParams params{questionId};
    // This method is no coroutine: it returns the task and its locals end. The lambda therefore
    // copies params instead of referring to it.
    return controllerRequest(
        *this, state().status == OnlineExamAnswerSheetStateStatus::loadingAnswerDetails, std::move(loading),
        [this, params] { return getAnswerDetail_.call(params); },
        [this](const DataSuccess<question_bank::TestItemEntity>& question) {
            OnlineExamAnswerSheetState next = withStatus(OnlineExamAnswerSheetStateStatus::loadedAnswerDetails);
            next.answerDetail = question.data();
            return next;
        },
        [this](const DataFailed& failure) {
            // Set before the failed state is returned, so a page reacting to that state can
            // already read the reason. A later success does not clear it.
            lastFailure_ = failure.error();
            return withStatus(OnlineExamAnswerSheetStateStatus::failedAnswerDetails);
        });
}

GuardedTask<void> OnlineExamAnswerSheetController::getExamPackageDetails(qint64 categoryId, qint64 examId,
                                                                         qint64 packageId)
{
    // The record's order is package, exam, category, the reverse of this method's parameters.
    const OnlineExamPackageDetailParams params{packageId, examId, categoryId};
    return controllerRequest(
        *this, state().status == OnlineExamAnswerSheetStateStatus::loadingPackageDetails,
        withStatus(OnlineExamAnswerSheetStateStatus::loadingPackageDetails),
        [this, params] { return getPackageDetail_.call(params); },
        [this](const DataSuccess<question_bank::PackagePtr>& package) {
            // Clears the reason of an earlier failure, so packageFailure() is empty whenever the
            // latest load succeeded.
            packageFailure_.reset();
            OnlineExamAnswerSheetState next = withStatus(OnlineExamAnswerSheetStateStatus::loadedPackageDetails);
            next.packageDetail = package.data();
            return next;
        },
        [this](const DataFailed& failure) {
            // Keeps the whole DataFailed, unlike the question detail, which keeps only its error.
            packageFailure_ = failure;
            return withStatus(OnlineExamAnswerSheetStateStatus::failedPackageDetails);
        });
}

} // namespace zendor::online_exam

#include "moc_online_exam_answer_sheet_controller.cpp"
