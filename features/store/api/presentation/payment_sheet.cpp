#include "features/store/api/presentation/payment_sheet.h"

#include "core/widget/app_bottom_sheet.h"
#include "core/widget/route_scope.h"
#include "features/store/payment/presentation/payment_flow.h"
#include "features/store/payment/presentation/payment_sheet_content.h"
#include "features/store/presentation/delayed_release.h"

namespace zendor::store {

void showPaymentSheet(const PaymentSheet& given)
{
    PaymentSheet sheet = given;
    ServiceLocator& locator = RouteScope::locatorOf(sheet.context, sheet.locator);
    sheet.locator = &locator;
    auto flow = std::make_shared<PaymentFlow>(sheet, locator.get<PaymentController>(), locator.get<AppPreferences>(),
                                              locator.get<AppUtil>());
    auto* content = new PaymentSheetContent(flow);
    WidgetClock* clock = sheet.clock;
    // The flow, with the coupon field's text, is let go 800 ms after the sheet closed; a payment
    // still running keeps it until its outcome is applied.
    BottomSheetRoute* route = showAppBottomSheet({content, sheet.context, QStringLiteral("پرداخت"),
                                                  [flow, clock](const QVariant&) { releaseLater(flow, {}, *clock); }});
    flow->showIn(route);
}

} // namespace zendor::store
