/*
 * Shows a package's comments as a paged list. buildPagedListPage() ties the list to the
 * controller's paging controller and gets a callback that builds each row; the constructor then
 * listens for failures and asks for the first page. Later pages are not requested from here.
 */
#include "features/comments/presentation/comment_page.h"

#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/text_label.h"
#include "features/comments/presentation/comment_list_item.h"
#include "features/comments/presentation/comment_texts.h"

namespace zendor::comments {

QWidget* appBarTitle(const QString& title, QWidget* parent)
{
    auto* label = new TextLabel(
        title, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, parent);
    return label;
}

CommentPage::CommentPage(std::shared_ptr<CommentController> controller, qint64 quizPackageId,
                         std::shared_ptr<ImageCacheService> imageCache, std::shared_ptr<AppUtil> appUtil,
                         QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      imageCache_(std::move(imageCache)),
      appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("commentPage"));
    PagingController<CommentListDataEntity>& paging = controller_->pagingController();
    // paging is captured by reference: it is a member of the controller, which this page holds
    // through a shared_ptr. Each row reads its comment by index when it is built.
    list_ = buildPagedListPage(*this, paging,
                               [this, &paging](qsizetype index, QWidget* rowParent) {
                                   return new CommentListItem(paging.itemAt(index), *imageCache_, rowParent);
                               },
                               {.title = comment_texts::commentsTitle, .rowSpacing = 8})
                .list;

    // Only failures are handled here, since the list gets its items from the paging controller and
    // not from these states.
    controller_->listen(this, [this](const CommentState& state) {
        if (const auto* failed = state.as<comment_state::onError>())
            appUtil_->showFailureMessage(this, failed->error.error());
    });
    // Called after listen() so that a failure of the first page also reaches the message above.
    // The controller ignores the call if it is already busy.
    controller_->getComments(quizPackageId);
}

} // namespace zendor::comments

#include "moc_comment_page.cpp"
