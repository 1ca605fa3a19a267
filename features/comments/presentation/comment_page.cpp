#include "features/comments/presentation/comment_page.h"

#include "core/app/service_locator.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/logo_background.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/text_label.h"
#include "features/comments/presentation/comment_list_item.h"
#include "features/comments/presentation/comment_texts.h"

#include <QVBoxLayout>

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
      imageCache_(imageCache ? std::move(imageCache) : ServiceLocator::instance().get<ImageCacheService>()),
      appUtil_(appUtil ? std::move(appUtil) : ServiceLocator::instance().get<AppUtil>())
{
    setObjectName(QStringLiteral("commentPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBarOptions bar;
    bar.title = appBarTitle(comment_texts::commentsTitle, this);
    column->addWidget(new CustomAppBar(bar, this));

    auto* body = new LogoBackground(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 10, 10, 10);
    PagingController<CommentListDataEntity>& paging = controller_->pagingController();
    list_ = new PagedListView(
        paging,
        [this, &paging](qsizetype index, QWidget* rowParent) {
            return new CommentListItem(paging.itemAt(index), *imageCache_, rowParent);
        },
        body);
    list_->setRowSpacing(8);
    bodyLayout->addWidget(list_);
    column->addWidget(body, 1);

    controller_->listen(this, [this](const CommentState& state) {
        if (const auto* failed = state.as<comment_state::onError>())
            appUtil_->showFailureMessage(this, failed->error.error());
    });
    controller_->getComments(quizPackageId);
}

} // namespace zendor::comments

#include "moc_comment_page.cpp"
