#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/store/api/domain/buy_item_type.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QtGlobal>
#include <functional>
#include <optional>

namespace zendor::store {

// What a buying screen hands the payment sheet. Amounts are whole toman.
struct PaymentSheet {
    // Where the sheet opens; its messages go there too.
    QPointer<QWidget> context;
    // Runs after a wallet payment went through, once, while the opener still lives.
    std::function<void()> onWalletPaid;
    // Runs once when this opening is over: the sheet let go and no payment of it running. The
    // opener offers paying again only then, so a closed sheet never lets a second payment go.
    std::function<void()> onEnded;
    // The full price; none counts as 0.
    std::optional<qint64> amount;
    // The cart's order id for a cart order, else the item's id. Without it nothing can be paid.
    std::optional<qint64> id;
    // A package's category.
    std::optional<qint64> categoryId;
    BuyItemType buyItemType = BuyItemType::quizPackage;
    // Whether the item coupon row is shown (never for the cart).
    bool showCoupon = false;
    // Whether the sheet ends with room for an on-screen keyboard (none on the desktop).
    bool bottomGap = false;
    // A code accepted before the sheet opened: the cart's.
    std::optional<QString> couponCode;
    // Null: the locator of the context's route.
    ServiceLocator* locator = nullptr;
    WidgetClock* clock = &WidgetClock::system();
};

// Opens the sheet over sheet.context and returns at once.
void showPaymentSheet(const PaymentSheet& sheet);

} // namespace zendor::store
