/*
 * Ties a payment sheet to an open details dialog by filling in the item fields from its package
 * and wrapping the callbacks. The dialog is watched through a QPointer, since it may close before
 * the payment ends.
 */
#include "features/catalogue/api/presentation/package_payment.h"

#include <QPointer>

#include <memory>

namespace zendor::catalogue {

using store::BuyItemType;
using store::PaymentSheet;
using store::showPaymentSheet;

void showPackagePaymentSheet(PackageDetailsDialog& dialog, PaymentSheet payment)
{
    const question_bank::PackagePtr package = dialog.package();
    const QPointer<PackageDetailsDialog> shownDialog(&dialog);
    payment.onEnded = [shownDialog] {
        if (shownDialog)
            shownDialog->paymentEnded();
    };
    payment.amount = package->price;
    payment.id = package->id;
    payment.categoryId = package->categoryId();
    payment.buyItemType = BuyItemType::quizPackage;
    payment.showCoupon = true;
    // The capture moves the caller's handler out before the assignment replaces it, so the new
    // handler can still call it first.
    payment.onWalletPaid = [onWalletPaid = std::move(payment.onWalletPaid), shownDialog] {
        if (onWalletPaid)
            onWalletPaid();
        if (shownDialog)
            shownDialog->purchasedByWallet();
    };
    showPaymentSheet(payment);
}

} // namespace zendor::catalogue
