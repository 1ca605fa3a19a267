#pragma once

#include <QString>

namespace zendor::routes {

// None (every package, with a search field) or [course id (std::optional<qint64>), course title
// (std::optional<QString>)].
inline const QString packagesList = QStringLiteral("/packagesListPage");

} // namespace zendor::routes
