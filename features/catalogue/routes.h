#pragma once

#include <QString>

// The catalogue's pages.
namespace zendor::routes {

// None (every package, with a search field) or [course id (std::optional<qint64>), course title
// (std::optional<QString>)].
inline const QString packagesList = QStringLiteral("/packagesListPage");

// The fields of study; no argument. Opened from the side menu.
inline const QString category = QStringLiteral("/categoryPage");

} // namespace zendor::routes
