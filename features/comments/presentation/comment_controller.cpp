/*
 * Publishes list loading and comment sending through one stream of states. getComments() stores
 * the package and asks the loader for a page; the loader calls fetchPage(), which emits loading,
 * awaits the use case and returns the items, and the loader's callbacks then emit onResponse or
 * onError. addComment() bypasses the paging and maps its own outcome to the same states.
 */
#include "features/comments/presentation/comment_controller.h"

#include "core/app/controller_request.h"
#include "core/widget/paged_list/envelope_page.h"

namespace zendor::comments {

using namespace comment_state;

CommentController::CommentController(GetCommentsUseCase& getComments, AddCommentUseCase& addComment)
    : Controller(initial{}),
      getComments_(getComments),
      addComment_(addComment),
      loader_(paging_, [this](int page, const std::optional<QString>&) { return fetchPage(page); },
              {[this](const PageOfItems<CommentListDataEntity>&) {
                   // The loader passes on only the items, but the state carries the whole
                   // envelope. fetchPage() stores that in lastPage_ before it returns, so the
                   // optional is filled by now.
                   emitState(onResponse{DataSuccess<std::any>(std::any(*lastPage_))});
               },
               [this](const DataFailed& failure) { emitState(onError{failure}); }})
{
    connect(this, &StateHolderBase::closed, &paging_, &PagingControllerBase::dispose);
}

CommentController::~CommentController() = default;

void CommentController::getComments(qint64 quizPackageId, int page)
{
    // The state check also covers a comment being sent, which the loader does not know of. The
    // package is stored only after this guard, since fetchPage() reads it for later pages and a
    // change during a load could mix two packages.
    if (state().is<loading>() || loader_.isLoading())
        return;
    quizPackageId_ = quizPackageId;
    loader_.loadPage(page);
}

GuardedTask<PageOfItems<CommentListDataEntity>> CommentController::fetchPage(int page)
{
    currentPage_ = page;
    emitState(loading{});
    const GetCommentsParams params{page, quizPackageId_};
    auto request = getComments_.call(params);
    DataSuccess<BaseResponse<CommentListEntity>> answer = co_await std::move(request);
    lastPage_ = answer;
    co_return pageOf(answer.data());
}

GuardedTask<void> CommentController::addComment(QString body, qint64 quizPackageId, std::optional<double> starRate)
{
    return controllerRequest(
        *this, state().is<loading>(), loading{},
        [this, params = AddCommentParams{quizPackageId, starRate, std::move(body)}] {
            return addComment_.call(params);
        },
        [](const DataSuccess<std::monostate>&) -> CommentState {
            // The any stays empty here, whereas a list page puts its envelope in it.
            return onResponse{DataSuccess<std::any>(std::any())};
        },
        [](const DataFailed& failure) -> CommentState { return onError{failure}; });
}

} // namespace zendor::comments

#include "moc_comment_controller.cpp"
