#pragma once

#include "features/store/routes.h"

#include <QString>

namespace zendor::routes {

// routes::purchasedPackages ("/purchasedPackagesPage", no argument) is the store's, which links
// to it after a purchase.
// A PurchasedCoursePtr: the course of the list with its (shared) package objects.
inline const QString downloadPackages = QStringLiteral("/downloadPackagesPage");

} // namespace zendor::routes
