/*
 * Builds the transactions screen and starts its first load. The list takes its rows from the
 * controller's paging object, while the page itself listens to the controller's state only to
 * report failures. Skeleton rows are real ReceiptRow widgets filled with sample data.
 */
#include "features/store/receipt/presentation/receipt_page.h"

#include "core/widget/paged_list/paged_list_page.h"
#include "features/store/receipt/presentation/receipt_row.h"

namespace zendor::store {
namespace {

const QString kTitle = QStringLiteral("لیست تراکنش ها");

} // namespace

// Both pointers must be set: the controller is used at once, appUtil_ when a load fails.
ReceiptPage::ReceiptPage(std::shared_ptr<ReceiptController> controller, std::shared_ptr<AppUtil> appUtil,
                         QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("receiptPage"));
    PagingController<ReceiptListDataEntity>& paging = controller_->paging();
    list_ =
        buildPagedListPage(
            *this, paging,
            [&paging](qsizetype index, QWidget* rowParent) { return new ReceiptRow(paging.itemAt(index), rowParent); },
            {.title = kTitle,
             .placeholders = PagedListPlaceholders::withSkeleton([] { return new ReceiptRow(ReceiptRow::sample()); })})
            .list;

    // Registered before the first load below, so that a failure of that load is reported too. The
    // other states need no handling here, since rows arrive through paging.
    controller_->listen(this, [this](const ReceiptState& state) {
        if (const auto* failed = state.as<receipt_state::onError>())
            appUtil_->showFailureMessage(this, failed->error.error());
    });
    controller_->getReceipts();
}

} // namespace zendor::store

#include "moc_receipt_page.cpp"
