#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The store's pages; the purchase result is core's routes::purchaseResult, which links open.
namespace zendor::routes {

inline const QString receipt = QStringLiteral("/receiptPage");
// The user's subscriptions, where the purchase result leads on to; no argument.
inline const QString mySubscriptions = QStringLiteral("/mySubscriptionPage");

} // namespace zendor::routes
