#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/comments/domain/comment_use_cases.h"
#include "features/comments/presentation/comment_state.h"

#include <optional>

namespace zendor::comments {

// The state holder of both comment pages: a package's comments page by page, and a new comment.
class CommentController : public Controller<CommentState> {
    Q_OBJECT
public:
    CommentController(GetCommentsUseCase& getComments, AddCommentUseCase& addComment);
    ~CommentController() override;

    [[nodiscard]] int currentPage() const { return currentPage_; }
    [[nodiscard]] PagingController<CommentListDataEntity>& pagingController() { return paging_; }

    // The page of the package's comments; ignored while a request runs. Later pages are asked
    // for by the paging controller, for the same package.
    void getComments(qint64 quizPackageId, int page = 1);
    // Ignored while a request runs. starRate none: no rating.
    GuardedTask<void> addComment(QString body, qint64 quizPackageId, std::optional<double> starRate);

private:
    GuardedTask<PageOfItems<CommentListDataEntity>> fetchPage(int page);

    GetCommentsUseCase& getComments_;
    AddCommentUseCase& addComment_;
    PagingController<CommentListDataEntity> paging_;
    PagedListLoader<CommentListDataEntity> loader_;
    qint64 quizPackageId_ = 0;
    int currentPage_ = 1;
    std::optional<DataSuccess<BaseResponse<CommentListEntity>>> lastPage_;
};

} // namespace zendor::comments
