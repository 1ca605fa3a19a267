/*
 * Loads packages page by page, keeps their cart and purchase marks, and counts the cart's rows.
 * getPackages passes the query to the loader, which calls back fetchPage and reports the outcome
 * as a state. Cart calls go through controllerRequest, which is given a loading state, the request
 * and the next state for either outcome. The marks live in the package objects of the list, not in
 * the state, so a status must be emitted after a change for listeners to read them again. New
 * states are copies of the current one, which carries count and total along.
 */
#include "features/catalogue/presentation/packages_list_controller.h"

#include "core/app/controller_request.h"
#include "core/base/detached_task.h"
#include "core/utils/digits.h"
#include "core/widget/paged_list/envelope_page.h"
#include "features/store/api/domain/cart_service.h"
#include "features/store/api/presentation/cart_page_result.h"

#include <algorithm>

namespace zendor::catalogue {

using store::BuyItemType;
using store::CartListEntity;
using store::CartPageResult;
using store::CartRowsDeleted;
using store::CartService;
using store::itemIdsOfType;

namespace {

// The service is looked up inside the request, so a failed lookup is the request's failure.
QCoro::Task<DataSuccess<CartListEntity>> readCart(std::shared_ptr<CartService> service)
{
    // The service is a by-value parameter and the task a local, so the coroutine frame keeps both
    // alive until the answer is in. The two helpers below rely on the same.
    auto call = service->getCart();
    co_return co_await std::move(call);
}

// The answer is the id of the new cart row, which a later removal needs.
QCoro::Task<std::optional<qint64>> addPackage(std::shared_ptr<CartService> service, std::optional<qint64> categoryId,
                                              qint64 packageId)
{
    auto call = service->addToCart(BuyItemType::quizPackage, packageId, categoryId);
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<CartRowsDeleted>> removeRow(std::shared_ptr<CartService> service, qint64 cartRowId)
{
    auto call = service->removeFromCart(cartRowId);
    co_return co_await std::move(call);
}

} // namespace

PackagesListController::PackagesListController(GetPackagesUseCase& getPackages, ServiceLocator& locator)
    : Controller(PackagesListState{}),
      getPackages_(getPackages),
      locator_(locator),
      loader_(paging_, [this](int page, const std::optional<QString>& query) { return fetchPage(page, query); },
              {[this](const PageOfItems<question_bank::PackagePtr>&) {
                   // The failure is cleared before any state goes out, so a listener that reads
                   // lastFailure() on the loaded status finds none.
                   lastFailure_.reset();
                   PackagesListState loaded = withStatus(PackagesListStateStatus::getPackagesLoaded);
                   loaded.totalTestPackages = lastTotal_;
                   // The initial state in between makes the loaded status arrive as a change of
                   // status.
                   emitState(withStatus(PackagesListStateStatus::initial));
                   emitState(loaded);
               },
               [this](const DataFailed& failure) {
                   // Stored before the emit, because the page reads lastFailure() while it handles
                   // the failed status.
                   lastFailure_ = failure;
                   emitState(withStatus(PackagesListStateStatus::getPackagesFailed));
               }})
{
    // Ties the paging controller's end to that of this holder.
    connect(this, &StateHolderBase::closed, &paging_, &PagingControllerBase::dispose);
}

PackagesListController::~PackagesListController() = default;

// Copies the whole current state, so cartCount and totalTestPackages survive a change of status
// that has nothing to do with them.
PackagesListState PackagesListController::withStatus(PackagesListStateStatus status) const
{
    PackagesListState next = state();
    next.status = status;
    return next;
}

void PackagesListController::getPackages(std::optional<qint64> courseId, GetPackagesOptions options)
{
    // Set before the loader is called, because fetchPage reads the course from this field and not
    // from an argument.
    courseId_ = courseId;
    std::optional<QString> query = toLatinDigits(options.query);
    // A changed query restarts the list even without refresh, and options.page is then ignored.
    // Leaving the query out counts as a change too: after a search for "abc", a plain
    // getPackages(7) searches again with no query.
    if (options.refresh || query != loader_.query()) {
        loader_.search(std::move(query));
        return;
    }
    loader_.loadPage(options.page);
}

GuardedTask<PageOfItems<question_bank::PackagePtr>> PackagesListController::fetchPage(int page,
                                                                                      std::optional<QString> query)
{
    lastRequestedPage_ = page;
    emitState(withStatus(PackagesListStateStatus::getPackagesLoading));
    // Lives in the coroutine frame, so it stays valid while the request is awaited.
    const GetPackagesParams params{courseId_, page, std::move(query)};
    auto request = getPackages_.call(params);
    DataSuccess<BaseResponse<question_bank::PackagesListEntity>> answer = co_await std::move(request);
    PageOfItems<question_bank::PackagePtr> result = pageOf(answer.data());
    // Written before the page is returned, since the loader's success callback copies it into the
    // loaded state. An answer without pagination clears the old total.
    lastTotal_ = result.pagination ? result.pagination->total : std::nullopt;
    co_return result;
}

GuardedTask<void> PackagesListController::getCartCount()
{
    return controllerRequest(
        *this, state().status == PackagesListStateStatus::getCartCountLoading,
        withStatus(PackagesListStateStatus::getCartCountLoading),
        [this] { return readCart(locator_.get<CartService>()); },
        [this](const DataSuccess<CartListEntity>& cart) {
            PackagesListState next = withStatus(PackagesListStateStatus::getCartCountLoaded);
            // No list means the count is unknown, which differs from an empty cart: three rows
            // give 3, an empty list gives 0, a missing list gives none.
            next.cartCount = cart.data().itemList ? std::optional<int>(static_cast<int>(cart.data().itemList->size()))
                                                  : std::nullopt;
            return next;
        },
        [this](const DataFailed&) { return withStatus(PackagesListStateStatus::getCartCountFailed); });
}

GuardedTask<void> PackagesListController::addPackageToCart(std::optional<qint64> categoryId, qint64 packageId)
{
    return controllerRequest(
        *this, state().status == PackagesListStateStatus::addToCartLoading,
        withStatus(PackagesListStateStatus::addToCartLoading),
        [this, categoryId, packageId] { return addPackage(locator_.get<CartService>(), categoryId, packageId); },
        [this, packageId](const std::optional<qint64>& cartRowId) {
            // The marks are set before the new state is returned, so listeners of addToCartLoaded
            // already see them. The row id is kept for removePackageFromCart.
            changePackages({packageId}, [&](question_bank::PackageEntity& package) {
                package.isAddedToCart = true;
                package.itemCartId = cartRowId;
            });
            PackagesListState next = withStatus(PackagesListStateStatus::addToCartLoaded);
            // Counted on from the known number, without reading the cart again.
            next.cartCount = cartCount().added().rows();
            return next;
        },
        [this](const DataFailed&) { return withStatus(PackagesListStateStatus::addToCartFailed); });
}

GuardedTask<void> PackagesListController::removePackageFromCart(qint64 cartRowId)
{
    return controllerRequest(
        *this, state().status == PackagesListStateStatus::deleteFromCartLoading,
        withStatus(PackagesListStateStatus::deleteFromCartLoading),
        [this, cartRowId] { return removeRow(locator_.get<CartService>(), cartRowId); },
        [this, cartRowId](const auto&) {
            // Matches on the cart row, the only id given here. A package without a row id never
            // matches, and the loop goes on after a hit, so repeated entries of a package all lose
            // the mark.
            if (paging_.itemList())
                for (const question_bank::PackagePtr& package : *paging_.itemList())
                    if (package->itemCartId == cartRowId) {
                        package->isAddedToCart = false;
                        package->itemCartId.reset();
                    }
            PackagesListState next = withStatus(PackagesListStateStatus::deleteFromCartLoaded);
            next.cartCount = cartCount().removed(1).rows();
            return next;
        },
        [this](const DataFailed&) { return withStatus(PackagesListStateStatus::deleteFromCartFailed); });
}

// Can be defined here and not in the header, as it is private and its calls are all in this file.
// Packages without an id are skipped, and ids that are not among the loaded rows have no effect.
template <class Change>
void PackagesListController::changePackages(const std::vector<qint64>& packageIds, Change change)
{
    if (!paging_.itemList())
        return;
    for (const question_bank::PackagePtr& package : *paging_.itemList())
        if (package->id && std::find(packageIds.begin(), packageIds.end(), *package->id) != packageIds.end())
            change(*package);
}

// Sends a status again that may already be the current one; the initial state in front makes it a
// new change. cartCount comes by value, so the first emit cannot alter it.
void PackagesListController::emitRebuilt(PackagesListStateStatus status, std::optional<int> cartCount)
{
    emitState(withStatus(PackagesListStateStatus::initial));
    PackagesListState next = withStatus(status);
    next.cartCount = cartCount;
    emitState(next);
}

void PackagesListController::markPackagePurchased(std::optional<qint64> packageId)
{
    if (!packageId)
        return;
    changePackages({*packageId}, [](question_bank::PackageEntity& package) { package.userPurchased = true; });
    // The rows listen for getPackagesLoaded to repaint their purchase mark; the count stays as it
    // is until the cart has been read.
    emitRebuilt(PackagesListStateStatus::getPackagesLoaded, state().cartCount);
    // Bought outside the cart: the server takes the row out of its cart, and the badge follows it.
    startDetached(getCartCount());
}

// Emits only the count status: list rows show the purchase mark, not the cart mark, so they need
// no repaint.
void PackagesListController::clearCartMarks(const std::vector<qint64>& packageIds, int leavingRows)
{
    changePackages(packageIds, [](question_bank::PackageEntity& package) { package.isAddedToCart = false; });
    emitRebuilt(PackagesListStateStatus::getCartCountLoaded, cartCount().removed(leavingRows).rows());
}

void PackagesListController::markPackagesPurchased(const std::vector<qint64>& packageIds, int leavingRows)
{
    changePackages(packageIds, [](question_bank::PackageEntity& package) {
        package.userPurchased = true;
        package.isAddedToCart = false;
    });
    // Two statuses are needed, as a listener acts on one per state: the first repaints the rows
    // with the old count, the second brings the new count to the badge.
    emitRebuilt(PackagesListStateStatus::getPackagesLoaded, state().cartCount);
    emitState(withStatus(PackagesListStateStatus::initial));
    PackagesListState counted = withStatus(PackagesListStateStatus::getCartCountLoaded);
    counted.cartCount = cartCount().removed(leavingRows).rows();
    emitState(counted);
}

// With a count of 5, one removed row and two bought ones, the first step leaves 4 and the second
// starts from there and leaves 2. A removed row of another type adds no package id but still
// lowers the count.
void PackagesListController::applyCartResult(const CartPageResult& result)
{
    if (!result.removed.empty())
        clearCartMarks(itemIdsOfType(result.removed, BuyItemType::quizPackage),
                       static_cast<int>(result.removed.size()));
    if (!result.bought.empty())
        markPackagesPurchased(itemIdsOfType(result.bought, BuyItemType::quizPackage),
                              static_cast<int>(result.bought.size()));
}

} // namespace zendor::catalogue

#include "moc_packages_list_controller.cpp"
