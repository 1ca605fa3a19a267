#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/state_holder.h"
#include "core/network/data_state.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/catalogue/domain/get_packages_use_case.h"
#include "features/catalogue/presentation/packages_list_state.h"
#include "features/store/api/domain/cart_count.h"

#include <optional>
#include <vector>

namespace zendor::store {
struct CartPageResult;
} // namespace zendor::store

namespace zendor::catalogue {

struct GetPackagesOptions {
    // Drops the rows and loads page 1 for the query, also while a page loads (it then runs when
    // that load ends).
    bool refresh = false;
    std::optional<QString> query;
    int page = 1;
};

// The state holder of the package list page: the packages page by page, their cart and
// purchase marks (changed in place), and the basket count.
class PackagesListController : public Controller<PackagesListState> {
    Q_OBJECT
public:
    PackagesListController(GetPackagesUseCase& getPackages, ServiceLocator& locator);
    ~PackagesListController() override;

    [[nodiscard]] int lastRequestedPage() const { return lastRequestedPage_; }
    [[nodiscard]] PagingController<question_bank::PackagePtr>& pagingController() { return paging_; }
    // The failure of the latest page load, none after a success.
    [[nodiscard]] const std::optional<DataFailed>& lastFailure() const { return lastFailure_; }
    [[nodiscard]] store::CartCount cartCount() const { return store::CartCount(state().cartCount); }

    // Later pages are asked for by the paging controller, with the same course and query.
    void getPackages(std::optional<qint64> courseId, GetPackagesOptions options = {});
    GuardedTask<void> getCartCount();
    GuardedTask<void> addPackageToCart(std::optional<qint64> categoryId, qint64 packageId);
    GuardedTask<void> removePackageFromCart(qint64 cartRowId);

    // After a direct purchase: the package's rows show as bought.
    void markPackagePurchased(std::optional<qint64> packageId);
    // Packages that left the cart; the count drops by leavingRows.
    void clearCartMarks(const std::vector<qint64>& packageIds, int leavingRows);
    // Packages bought through the cart; the count drops by leavingRows.
    void markPackagesPurchased(const std::vector<qint64>& packageIds, int leavingRows);
    // What the cart page popped with: only package rows change marks, every row counts.
    void applyCartResult(const store::CartPageResult& result);

private:
    GuardedTask<PageOfItems<question_bank::PackagePtr>> fetchPage(int page, std::optional<QString> query);
    template <class Change>
    void changePackages(const std::vector<qint64>& packageIds, Change change);
    void emitRebuilt(PackagesListStateStatus status, std::optional<int> cartCount);
    PackagesListState withStatus(PackagesListStateStatus status) const;

    GetPackagesUseCase& getPackages_;
    ServiceLocator& locator_;
    PagingController<question_bank::PackagePtr> paging_;
    PagedListLoader<question_bank::PackagePtr> loader_;
    std::optional<qint64> courseId_;
    int lastRequestedPage_ = 1;
    std::optional<qint64> lastTotal_;
    std::optional<DataFailed> lastFailure_;
};

} // namespace zendor::catalogue
