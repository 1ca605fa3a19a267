/*
 * Opens the payment sheet for the package of an open details dialog and keeps that dialog
 * informed. The package fills in the payment, and the dialog hears of a wallet purchase and of the
 * end of the payment. It is held weakly, because the sheet's callbacks can run after it is gone.
 */
#include "features/catalogue/presentation/package_payment.h"

#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"

#include <QPointer>

#include <memory>

namespace zendor {

void showPackagePaymentSheet(PackageDetailsDialog& dialog, PaymentSheet payment)
{
    const PackagePtr package = dialog.package();
    const QPointer<PackageDetailsDialog> shownDialog(&dialog);
    OverlayHost& host = OverlayHost::of(payment.context);
    auto pushed = std::make_shared<QMetaObject::Connection>();
    *pushed = QObject::connect(&host, &OverlayHost::routePushed, &dialog, [pushed, shownDialog](OverlayRoute* route) {
        // One shot: only the first route pushed is the payment sheet; later ones must not end the
        // payment.
        QObject::disconnect(*pushed);
        QObject::connect(route, &OverlayRoute::closed, route, [shownDialog](const QVariant&) {
            if (shownDialog)
                shownDialog->paymentEnded();
        });
    });
    payment.amount = package->price;
    payment.id = package->id;
    payment.categoryId = package->categoryId();
    payment.buyItemType = BuyItemType::quizPackage;
    payment.showCoupon = true;
    // The caller's callback runs first, so its changes are made before the dialog reacts.
    payment.onWalletPaid = [onWalletPaid = std::move(payment.onWalletPaid), shownDialog] {
        if (onWalletPaid)
            onWalletPaid();
        if (shownDialog)
            shownDialog->purchasedByWallet();
    };
    showPaymentSheet(payment);
    // No sheet was pushed (nothing to pay with): the buy button comes back at once.
    if (host.top() == &dialog) {
        QObject::disconnect(*pushed);
        dialog.paymentEnded();
    }
}

} // namespace zendor
