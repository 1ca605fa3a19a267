#pragma once

#include <QString>

namespace zendor::routes {

// The packages the user bought, where a purchase leads; no argument.
inline const QString purchasedPackages = QStringLiteral("/purchasedPackagesPage");
// A PurchasedCoursePtr: the course of the list with its (shared) package objects.
inline const QString downloadPackages = QStringLiteral("/downloadPackagesPage");

} // namespace zendor::routes
