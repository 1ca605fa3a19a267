#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/store/api/presentation/cart_page_result.h"
#include "features/store/cart/domain/cart_use_cases.h"
#include "features/store/cart/presentation/cart_state.h"

#include <optional>
#include <vector>

namespace zendor::store {

// The cart page's state holder, one per opening: the loaded cart (changed in place), the
// accepted cart coupon and the rows removed meanwhile.
class CartController : public Controller<CartState> {
    Q_OBJECT
public:
    CartController(GetCartUseCase& getCart, DeleteCartItemUseCase& deleteCartItem, ClearCartUseCase& clearCart,
                   CheckCouponCartUseCase& checkCouponCart);

    GuardedTask<void> loadCart();
    GuardedTask<void> deleteCartItem(qint64 id);
    // True when the cart was emptied; false without a request when it has no rows.
    GuardedTask<bool> clearCart();
    GuardedTask<void> checkCartCoupon(QString code, qint64 orderId);
    void removeCartCoupon();
    void markCartCouponItem(const CheckCouponCartEntity& coupon);
    void markCartPaid();
    // Whole toman, never below 0.
    qint64 payableAmount() const;

    const std::vector<CartItemRef>& removedItemIds() const { return removedItemIds_; }
    const std::optional<QString>& cartCouponCode() const { return cartCouponCode_; }

private:
    CartState withStatus(CartStateStatus status) const;
    CartItemEntity* rowFor(const CheckCouponCartEntity& coupon) const;
    // Whether the accepted item coupon is for that row.
    bool isCouponRow(qint64 rowId) const;
    void removeRow(qint64 id);

    GetCartUseCase& getCart_;
    DeleteCartItemUseCase& deleteCartItem_;
    ClearCartUseCase& clearCart_;
    CheckCouponCartUseCase& checkCouponCart_;
    std::vector<CartItemRef> removedItemIds_;
    std::optional<QString> cartCouponCode_;
};

} // namespace zendor::store
