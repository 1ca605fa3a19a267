#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The store's pages; the purchase result is core's routes::purchaseResult, which links open.
namespace zendor::routes {

inline const QString receipt = QStringLiteral("/receiptPage");
// Where the purchase result leads on to; their pages belong to the features that list purchases.
inline const QString purchasedPackages = QStringLiteral("/purchasedPackagesPage");
inline const QString mySubscriptions = QStringLiteral("/mySubscriptionPage");
inline const QString myOnlineExamList = QStringLiteral("/myOnlineExamListPage");

} // namespace zendor::routes
