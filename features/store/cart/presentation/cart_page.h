#pragma once

#include "core/base/guarded_task.h"
#include "features/store/api/presentation/cart_page_result.h"
#include "features/store/cart/presentation/cart_controller.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace zendor {
class AppUtil;
class SwipeToDismissRow;
} // namespace zendor

namespace zendor::store {

class CartFooter;

// "/cartPage": the cart's rows, each swiped away to delete it, the summary footer with the cart
// coupon and the payment. Every way out goes through leaveCartPage, which pops a CartPageResult
// when rows left the cart.
class CartPage : public QWidget {
    Q_OBJECT
public:
    explicit CartPage(std::shared_ptr<CartController> controller, std::shared_ptr<AppUtil> appUtil,
                      QWidget* parent = nullptr);

    void leaveCartPage();
    // After the payment sheet closed on a wallet payment.
    GuardedTask<> finishCartWalletPurchase();

    QAbstractButton* clearButton() const { return clearButton_; }
    CartFooter* footer() const { return footer_; }
    // The rows in view, in order.
    std::vector<SwipeToDismissRow*> rows() const;
    // What the list shows instead of rows: the empty text, the indicator or the retry button.
    QWidget* placeholder() const;

private:
    void onState(const CartState& state);
    void showList(const CartState& state);
    void showFooter(const CartState& state);
    void onCouponState(const CartState& state);
    void confirmDeletion(SwipeToDismissRow* row, const CartItemEntity& item);
    void openCouponSheet();
    void openPaymentSheet();
    GuardedTask<> emptyCart();
    GuardedTask<bool> downloadBoughtPackages(std::vector<CartItemEntity> packages);
    void popWith(std::vector<CartItemRef> bought);

    std::shared_ptr<CartController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    QAbstractButton* clearButton_;
    QStackedLayout* body_;
    QWidget* emptyText_;
    QWidget* loading_;
    QWidget* retry_;
    QScrollArea* scroll_;
    QVBoxLayout* rowsLayout_;
    CartFooter* footer_;
    // The rows the footer last showed: a wallet purchase buys these.
    std::vector<CartItemEntity> footerRows_;
    bool emptying_ = false;
};

} // namespace zendor::store
