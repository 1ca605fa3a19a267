#include "features/store/receipt/presentation/receipt_controller.h"

namespace zendor {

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
    currentPage_ = page;
    emitState(receipt_state::loading{});
    auto call = getReceipts_.call(GetReceiptParams{page});
    const DataSuccess<BaseResponse<ReceiptListEntity>> answer = co_await std::move(call);
    lastAnswer_ = answer;
    const BaseResponse<ReceiptListEntity>& response = answer.data();
    PageOfItems<ReceiptListDataEntity> rows;
    if (response.data && response.data->data)
        rows.items = *response.data->data;
    rows.pagination = response.pagination();
    co_return rows;
}

} // namespace zendor

#include "moc_receipt_controller.cpp"
