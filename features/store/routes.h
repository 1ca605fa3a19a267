#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The store's pages; the purchase result is core's routes::purchaseResult, which links open.
namespace zendor::routes {

inline const QString receipt = QStringLiteral("/receiptPage");
// Where the purchase result leads on to; their pages belong to the features that list purchases.
inline const QString purchasedPackages = QStringLiteral("/purchasedPackagesPage");
inline const QString mySubscriptions = QStringLiteral("/mySubscriptionPage");
// [pack name (QString), lessons (std::vector<MySubscriptionLessonEntity>), none].
inline const QString mySubscriptionDetail = QStringLiteral("/mySubscriptionDetailPage");
inline const QString myOnlineExamList = QStringLiteral("/myOnlineExamListPage");
// The subscription plans for sale; no argument. Opened from the dashboard.
inline const QString buySubscription = QStringLiteral("/buySubscriptionPage");

} // namespace zendor::routes
