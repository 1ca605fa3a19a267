/*
 * Loads receipts page by page and publishes each step as a ReceiptState. The loader calls fetch,
 * which emits loading, awaits the use case and returns the page's items. The loader's callbacks
 * then emit onResponse or onError.
 */
#include "features/store/receipt/presentation/receipt_controller.h"

#include "core/widget/paged_list/envelope_page.h"
namespace zendor::store {

// The loader also passes a search text, which receipts ignore. pageLoaded may dereference
// lastAnswer_ because fetch fills it before it returns a page.
ReceiptController::ReceiptController(GetReceiptsUseCase& getReceipts)
    : Controller(receipt_state::initial{}),
      getReceipts_(getReceipts),
      loader_(paging_, [this](int page, const std::optional<QString>&) { return fetch(page); },
              {.pageLoaded = [this](const auto&) { emitState(receipt_state::onResponse{*lastAnswer_}); },
               .failed = [this](const DataFailed& failure) { emitState(receipt_state::onError{failure}); }})
{
}

void ReceiptController::getReceipts(int page)
{
    loader_.loadPage(page);
}

GuardedTask<PageOfItems<ReceiptListDataEntity>> ReceiptController::fetch(int page)
{
    // Set before the request, so after a failure currentPage() still names the page that was asked
    // for.
    currentPage_ = page;
    emitState(receipt_state::loading{});
    auto call = getReceipts_.call(GetReceiptParams{page});
    // If the task throws, fetch ends here and lastAnswer_ keeps the answer of the previous
    // successful load.
    const DataSuccess<BaseResponse<ReceiptListEntity>> answer = co_await std::move(call);
    lastAnswer_ = answer;
    co_return pageOf(answer.data());
}

} // namespace zendor::store

#include "moc_receipt_controller.cpp"
