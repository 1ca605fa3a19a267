#pragma once

#include <QString>

namespace zendor::routes {

// [title, testPackageId, courseId, reviewMethod, restart]: QString (may be none), qint64, qint64,
// ReviewMethod and bool.
inline const QString reviewTestPackage = QStringLiteral("/reviewTestPackagePage");

} // namespace zendor::routes
