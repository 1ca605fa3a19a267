#include "features/store/receipt/presentation/receipt_page.h"

#include "core/app/service_locator.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/logo_background.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/text_label.h"
#include "features/store/receipt/presentation/receipt_row.h"

#include <QVBoxLayout>

namespace zendor {
namespace {

const QString kTitle = QStringLiteral("لیست تراکنش ها");

} // namespace

ReceiptPage::ReceiptPage(std::shared_ptr<ReceiptController> controller, std::shared_ptr<AppUtil> appUtil,
                         QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      appUtil_(appUtil ? std::move(appUtil) : ServiceLocator::instance().get<AppUtil>())
{
    setObjectName(QStringLiteral("receiptPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new CustomAppBar({.title = new TextLabel(
                              kTitle, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, this)},
                         this));
    auto* background = new LogoBackground(this);
    auto* inside = new QVBoxLayout(background);
    inside->setContentsMargins(10, 10, 10, 10);
    PagingController<ReceiptListDataEntity>& paging = controller_->paging();
    list_ = new PagedListView(
        paging,
        [&paging](qsizetype index, QWidget* rowParent) { return new ReceiptRow(paging.itemAt(index), rowParent); },
        background, PagedListPlaceholders::withSkeleton([] { return new ReceiptRow(ReceiptRow::sample()); }));
    list_->setRowSpacing(4);
    inside->addWidget(list_);
    column->addWidget(background, 1);

    controller_->listen(this, [this](const ReceiptState& state) {
        if (const auto* failed = state.as<receipt_state::onError>())
            appUtil_->showFailureMessage(this, failed->error.error());
    });
    controller_->getReceipts();
}

} // namespace zendor

#include "moc_receipt_page.cpp"
