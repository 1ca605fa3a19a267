#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"

#include <QPointer>
#include <QWidget>

namespace zendor::store {

// Opens the wallet charge sheet over context. The locator is the context's route's and the
// clock the system's unless the opener gives its own.
struct WalletChargeSheet {
    QPointer<QWidget> context;
    ServiceLocator* locator = nullptr;
    WidgetClock* clock = &WidgetClock::system();
};

// Shows the sheet (redeem a gift code, or choose an amount and pay at the gateway) and
// returns at once; its controller is let go 800 ms after it closed.
void showWalletChargeSheet(const WalletChargeSheet& sheet);

} // namespace zendor::store
