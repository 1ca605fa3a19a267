#pragma once

#include <QString>

namespace zendor::routes {

// [title, testPackageId, categoryId]: QString (may be none), qint64, qint64.
inline const QString subscriptionReviewTestPackage = QStringLiteral("/subscriptionReviewTestPackagePage");

} // namespace zendor::routes
