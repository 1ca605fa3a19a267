#pragma once

#include "core/base/widget_clock.h"
#include "core/widget/app_bottom_sheet.h"
#include "features/store/presentation/busy_button.h"
#include "features/store/subscriptions/presentation/subscription_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;
class QHBoxLayout;

namespace zendor::store {

struct BuySubscriptionSheetOptions {
    QPointer<QWidget> context;
    std::shared_ptr<SubscriptionController> controller;
    qint64 packId = 0;
    QString packName;
    std::optional<qint64> testCount;
    // After a wallet payment of the chosen plan (given).
    std::function<void(const SubscribePlanEntity& plan)> onWalletPaid;
    // Null: the locator of the context's route.
    ServiceLocator* locator = nullptr;
    WidgetClock* clock = &WidgetClock::system();
};

// "خرید اشتراک": a pack's plans to choose from, and buying the chosen one or putting it into
// the cart (or taking it out). Shares the store page's controller.
class BuySubscriptionSheet : public QWidget {
    Q_OBJECT
public:
    explicit BuySubscriptionSheet(BuySubscriptionSheetOptions options, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* planArea() const { return planArea_; }
    [[nodiscard]] PrimaryButton* buyButton() const { return buy_; }
    [[nodiscard]] BusyButton* cartButton() const { return cart_; }
    void setRoute(BottomSheetRoute* route) { route_ = route; }

    void buy();
    void toggleCart();

private:
    void rebuildPlans(const SubscriptionState& state);
    void rebuildButtons(const SubscriptionState& state);
    bool chosenIsInCart(const SubscriptionState& state) const;
    void closeWith(const QString& message);
    QString messageFor(const SubscribePlanEntity& plan, const QString& ending) const;

    BuySubscriptionSheetOptions options_;
    QVBoxLayout* planLayout_;
    QWidget* planArea_;
    QHBoxLayout* buttonRow_;
    QPointer<PrimaryButton> buy_;
    QPointer<BusyButton> cart_;
    QPointer<BottomSheetRoute> route_;
    // A payment sheet's opening of this sheet lasts: buying stays off.
    bool paying_ = false;
};

// Asks for the pack's plans and opens the sheet over options.context.
void showBuySubscriptionSheet(BuySubscriptionSheetOptions options);

} // namespace zendor::store
