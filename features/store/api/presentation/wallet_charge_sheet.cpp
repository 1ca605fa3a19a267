/*
 * Opens the wallet charge sheet: it resolves the services, builds the content around a controller
 * and hands both to the bottom sheet. The controller is shared with the close callback, which
 * keeps it alive past the content and then schedules its closing.
 */
#include "features/store/api/presentation/wallet_charge_sheet.h"

#include "core/storage/app_preferences.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_util.h"
#include "core/widget/route_scope.h"
#include "features/store/presentation/delayed_release.h"
#include "features/store/wallet/presentation/wallet_charge_content.h"
#include "features/store/wallet/presentation/wallet_controller.h"

namespace zendor::store {
namespace {

const QString kWalletChargeTitle = QStringLiteral("افزایش موجودی کیف پول");

} // namespace

void showWalletChargeSheet(const WalletChargeSheet& sheet)
{
    ServiceLocator& locator = RouteScope::locatorOf(sheet.context, sheet.locator);
    auto controller = locator.get<WalletController>();
    auto* content =
        new WalletChargeContent(sheet.context, controller, locator.get<AppPreferences>(), locator.get<AppUtil>());
    // Copied out because the callback runs after this function returned, when the sheet reference
    // may dangle. The clock itself must outlive the delayed release.
    WidgetClock* clock = sheet.clock;
    showAppBottomSheet({content, sheet.context, kWalletChargeTitle, [controller, clock](const QVariant&) {
                            releaseLater(
                                controller, [controller] { controller->close(); }, *clock);
                        }});
}

} // namespace zendor::store
