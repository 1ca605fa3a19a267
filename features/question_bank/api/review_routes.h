#pragma once

#include <QString>

namespace zendor::routes {

// [title, testPackageId, courseId, reviewMethod, restart]: QString (may be none), qint64, qint64,
// ReviewMethod and bool.
inline const QString reviewTestPackage = QStringLiteral("/reviewTestPackagePage");

// The review setup wizard, as the shell's review section shows it; no argument.
inline const QString reviewSetupBody = QStringLiteral("/reviewSetupBody");

} // namespace zendor::routes
