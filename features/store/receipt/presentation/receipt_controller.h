#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/store/receipt/domain/get_receipts_use_case.h"
#include "features/store/receipt/presentation/receipt_state.h"

#include <optional>

namespace zendor::store {

// The transactions, page by page. The paging controller's page requests load their page;
// one load runs at a time.
class ReceiptController : public Controller<ReceiptState> {
    Q_OBJECT
public:
    explicit ReceiptController(GetReceiptsUseCase& getReceipts);

    // Ignored while a page loads.
    void getReceipts(int page = 1);

    PagingController<ReceiptListDataEntity>& paging() { return paging_; }
    int currentPage() const { return currentPage_; }
    bool isLoading() const { return state().is<receipt_state::loading>(); }

private:
    GuardedTask<PageOfItems<ReceiptListDataEntity>> fetch(int page);

    GetReceiptsUseCase& getReceipts_;
    int currentPage_ = 1;
    std::optional<DataSuccess<BaseResponse<ReceiptListEntity>>> lastAnswer_;
    PagingController<ReceiptListDataEntity> paging_;
    PagedListLoader<ReceiptListDataEntity> loader_;
};

} // namespace zendor::store
