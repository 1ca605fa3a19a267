#pragma once

#include "core/app/event_controller.h"
#include "core/base/guarded_task.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/question_bank/purchased_packages/domain/get_purchased_packages_use_case.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_state.h"

#include <optional>
#include <vector>

namespace zendor::question_bank {

// The state holder of both purchased-package pages: the list pages the courses and searches
// them, the download page selects packages. Each page has its own.
//
// Pages load through a PagedListLoader, whose in-flight flag (not the state, which selection
// and search-bar events replace) keeps one load at a time: a plain page request during a load
// is dropped, and a search asked for then runs when it ends, its stale answer dropped.
class PurchasedPackagesController : public EventController<PurchasedPackagesEvent, PurchasedPackagesState> {
    Q_OBJECT
public:
    explicit PurchasedPackagesController(GetPurchasedPackagesUseCase& getPurchasedPackages);
    ~PurchasedPackagesController() override;

    [[nodiscard]] bool selecting() const { return selecting_; }
    // The page of the latest load.
    [[nodiscard]] int page() const { return page_; }
    [[nodiscard]] bool isLoading() const { return loader_.isLoading(); }
    [[nodiscard]] PagingController<PurchasedCoursePtr>& pagingController() { return paging_; }
    // The selected positions; empty in every state but addOrRemoveItemState.
    [[nodiscard]] std::vector<int> selectedItems() const;

private:
    void onGetPackages(const purchased_packages_event::getPackages& event);
    void onAddOrRemoveItem(const purchased_packages_event::addOrRemoveItem& event);
    void onAddOrRemoveAll(const purchased_packages_event::addOrRemoveAll& event);
    GuardedTask<PageOfItems<PurchasedCoursePtr>> fetchPage(int page, std::optional<QString> query);

    GetPurchasedPackagesUseCase& getPurchasedPackages_;
    PagingController<PurchasedCoursePtr> paging_;
    PagedListLoader<PurchasedCoursePtr> loader_;
    std::optional<PurchasedPackagesResponse> lastResponse_;
    bool selecting_ = false;
    int page_ = 1;
};

} // namespace zendor::question_bank
