#pragma once

#include "features/store/api/routes.h"

#include <QString>

// The subscription store's pages; "/mySubscriptionPage" is the store's routes::mySubscriptions.
namespace zendor::routes {

// No arguments.
inline const QString buySubscription = QStringLiteral("/buySubscriptionPage");
// [title (QString), rows (MySubscriptionDetailRows), lesson id (std::optional<qint64>)].
inline const QString mySubscriptionDetail = QStringLiteral("/mySubscriptionDetailPage");
// The user's subscriptions as the shell's review section shows them: no app bar, search or
// background; no argument.
inline const QString mySubscriptionsBody = QStringLiteral("/mySubscriptionBody");

} // namespace zendor::routes
