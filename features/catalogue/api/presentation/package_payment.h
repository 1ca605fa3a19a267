#pragma once

#include "features/catalogue/api/presentation/package_details_sheet.h"
#include "features/store/api/presentation/payment_sheet.h"

namespace zendor::catalogue {

// The payment sheet for the package of an open details dialog: the item fields come from the
// package, the dialog's buy button stays off until the sheet has closed, and after a wallet
// payment `onWalletPaid` runs and then the dialog turns to bought and downloads the package
// (its download closes that dialog, if it is still open).
void showPackagePaymentSheet(PackageDetailsDialog& dialog, store::PaymentSheet payment);

} // namespace zendor::catalogue
