/*
 * Keeps the cart page's state and moves it from status to status as requests start, succeed or
 * fail. States are copies, but cartData is a shared pointer: rows and totals are changed in place,
 * and the next emitted state makes the change known. The removed rows and the accepted coupon code
 * are kept beside the state, for the page to hand on when it pays or closes.
 */
#include "features/store/cart/presentation/cart_controller.h"

#include "core/app/controller_request.h"
#include "core/utils/digits.h"
#include "features/store/cart/cart_log.h"

#include <algorithm>

namespace zendor::store {

CartController::CartController(GetCartUseCase& getCart, DeleteCartItemUseCase& deleteCartItem,
                               ClearCartUseCase& clearCart, CheckCouponCartUseCase& checkCouponCart)
    : Controller(CartState{}),
      getCart_(getCart),
      deleteCartItem_(deleteCartItem),
      clearCart_(clearCart),
      checkCouponCart_(checkCouponCart)
{
}

// Copies everything else, also an error or a coupon from before, so an error counts only together
// with a failed status.
CartState CartController::withStatus(CartStateStatus status) const
{
    CartState next = state();
    next.status = status;
    return next;
}

GuardedTask<void> CartController::loadCart()
{
    return controllerRequest(
        *this, state().status == CartStateStatus::loadingItems, withStatus(CartStateStatus::loadingItems),
        [this] { return getCart_.call(); },
        [this](const DataSuccess<CartListEntity>& answer) {
            CartState next = withStatus(CartStateStatus::loadedItems);
            next.cartData = std::make_shared<CartListEntity>(answer.data());
            return next;
        },
        // The cart held before stays; the failure is kept so the page can name it.
        [this](const DataFailed& failure) {
            CartState next = withStatus(CartStateStatus::failedItems);
            next.error = failure;
            return next;
        });
}

GuardedTask<void> CartController::deleteCartItem(qint64 id)
{
    CartDeleteParams params;
    params.id = id;
    return controllerRequest(
        *this, state().status == CartStateStatus::loadingDelete, withStatus(CartStateStatus::loadingDelete),
        [this, params] { return deleteCartItem_.call(params); },
        [this, id](const DataSuccess<CartRowsDeleted>&) {
            // Asked before removeRow: rowFor looks the coupon's row up in the held cart and would
            // no longer find it once it is erased.
            const bool couponRowLeaves = isCouponRow(id);
            removeRow(id);
            if (!couponRowLeaves)
                return withStatus(CartStateStatus::loadedDelete);
            // The server refuses a code for a row no longer in the cart: it goes with its row.
            cartCouponCode_.reset();
            CartState next = withStatus(CartStateStatus::deleteCouponCode);
            next.checkCouponEntity.reset();
            return next;
        },
        [this](const DataFailed& failure) {
            CartState next = withStatus(CartStateStatus::failedDelete);
            next.error = failure;
            return next;
        });
}

void CartController::removeRow(qint64 id)
{
    CartListEntity* cart = state().cartData.get();
    if (!cart || !cart->itemList) {
        // Without held rows the deletion is still recorded, as an empty reference, so
        // removedItemIds() is not empty afterwards.
        removedItemIds_.push_back({});
        return;
    }
    std::vector<CartItemEntity>& rows = *cart->itemList;
    const auto row = std::find_if(rows.begin(), rows.end(), [id](const CartItemEntity& r) { return r.id == id; });
    if (row == rows.end()) {
        qCWarning(lcCart) << "deleted cart row" << id << "is not in the held cart";
        // Thrown before anything is changed: the rows, the total and the removed ids stay as they
        // were.
        throw DataFailed::of<AppException>();
    }
    removedItemIds_.push_back({row->itemType, row->itemId});
    // The full price comes off, not the discounted one, as payableAmount() works the coupon out
    // separately. A total of 300000 and a price of 120000 leave 180000; a missing price takes off
    // 0, and a missing total counts as 0.
    cart->totalAmount = std::max<qint64>(0, cart->totalAmount.value_or(0) - row->itemPrice.value_or(0));
    rows.erase(row);
}

GuardedTask<bool> CartController::clearCart()
{
    const CartListEntity* cart = state().cartData.get();
    return statusRequest(
        *this,
        {.skip =
             state().status == CartStateStatus::loadingItems || !cart || !cart->itemList || cart->itemList->empty()},
        [this] { emitState(withStatus(CartStateStatus::loadingItems)); }, [this] { return clearCart_.call(); },
        [this](const auto&) {
            // Read again, not taken from cart above: the held cart may have changed while the
            // request ran.
            if (const CartListEntity* emptied = state().cartData.get(); emptied && emptied->itemList) {
                for (const CartItemEntity& row : *emptied->itemList)
                    removedItemIds_.push_back({row.itemType, row.itemId});
            }
            CartState next = withStatus(CartStateStatus::loadedItems);
            next.cartData = nullptr;
            emitState(std::move(next));
        },
        [this](const DataFailed& failure) {
            CartState next = withStatus(CartStateStatus::failedItems);
            next.error = failure;
            emitState(std::move(next));
        });
}

GuardedTask<void> CartController::checkCartCoupon(QString code, qint64 orderId)
{
    CheckCouponCartParams params;
    // The converted code is the one sent, kept and later given to the payment sheet, so the same
    // text is used throughout.
    params.couponCode = toLatinDigits(code);
    params.orderId = orderId;
    return controllerRequest(
        *this, state().status == CartStateStatus::checkCouponCodeLoading,
        withStatus(CartStateStatus::checkCouponCodeLoading), [this, params] { return checkCouponCart_.call(params); },
        [this, code = params.couponCode](const DataSuccess<BaseResponse<CheckCouponCartEntity>>& answer) {
            cartCouponCode_ = code;
            CartState next = withStatus(CartStateStatus::checkCouponCodeLoaded);
            next.checkCouponEntity = answer.data().data;
            return next;
        },
        [this](const DataFailed& failure) {
            CartState next = withStatus(CartStateStatus::checkCouponCodeFailed);
            next.error = failure;
            return next;
        });
}

// Sends no request. The discounts and the code go before the first emit, so listeners already find
// them gone; the coupon entity leaves with the second state.
void CartController::removeCartCoupon()
{
    if (CartListEntity* cart = state().cartData.get(); cart && cart->itemList) {
        for (CartItemEntity& row : *cart->itemList)
            row.discountedPrice.reset();
    }
    cartCouponCode_.reset();
    emitState(withStatus(CartStateStatus::initial));
    CartState next = withStatus(CartStateStatus::deleteCouponCode);
    next.checkCouponEntity.reset();
    emitState(std::move(next));
}

// A coupon that fits no row changes no price, yet both states are emitted; the second makes the
// page build its rows again.
void CartController::markCartCouponItem(const CheckCouponCartEntity& coupon)
{
    emitState(withStatus(CartStateStatus::initial));
    if (CartItemEntity* row = rowFor(coupon))
        row->discountedPrice = coupon.itemPrice;
    emitState(withStatus(CartStateStatus::loadedItems));
}

// The paid rows are not added to removedItemIds_: they were bought, and the page reports them
// separately.
void CartController::markCartPaid()
{
    CartState next = withStatus(CartStateStatus::loadedItems);
    next.cartData = nullptr;
    emitState(std::move(next));
}

// A row fits only if item id and type both match. The pointer leads into the shared row list and
// is valid only until rows are erased or the cart is replaced.
CartItemEntity* CartController::rowFor(const CheckCouponCartEntity& coupon) const
{
    CartListEntity* cart = state().cartData.get();
    if (!cart || !cart->itemList)
        return nullptr;
    for (CartItemEntity& row : *cart->itemList) {
        if (row.itemId == coupon.itemId && row.itemType == coupon.itemType)
            return &row;
    }
    return nullptr;
}

bool CartController::isCouponRow(qint64 rowId) const
{
    const std::optional<CheckCouponCartEntity>& coupon = state().checkCouponEntity;
    // A coupon for the whole cart belongs to no single row, so deleting one leaves it in place.
    if (!coupon || coupon->itemType == BuyItemType::cart)
        return false;
    const CartItemEntity* row = rowFor(*coupon);
    return row && row->id == rowId;
}

// A coupon on a row replaces that row's price: total 500000, row 200000 and coupon price 150000
// give 500000 - (200000 - 150000) = 450000. A coupon that fits no row takes its couponCodeDiscount
// off the total instead: 80000 leaves 420000.
qint64 CartController::payableAmount() const
{
    const CartListEntity* cart = state().cartData.get();
    const qint64 total = cart ? cart->totalAmount.value_or(0) : 0;
    const std::optional<CheckCouponCartEntity>& coupon = state().checkCouponEntity;
    qint64 payable = total;
    if (coupon) {
        if (const CartItemEntity* row = rowFor(*coupon)) {
            // A price missing on either side takes nothing off.
            if (row->itemPrice && coupon->itemPrice)
                payable = total - (*row->itemPrice - *coupon->itemPrice);
        } else if (coupon->couponCodeDiscount) {
            payable = total - *coupon->couponCodeDiscount;
        }
        // Without an amount the server prices the order itself.
    }
    return std::max<qint64>(0, payable);
}

} // namespace zendor::store

#include "moc_cart_controller.cpp"
