#pragma once

#include <QString>

// The catalogue's pages.
namespace zendor::routes {

// None (every package, with a search field) or [course id (std::optional<qint64>), course title
// (std::optional<QString>)].
inline const QString packagesList = QStringLiteral("/packagesListPage");

// The fields of study; no argument. Opened from the side menu.
inline const QString category = QStringLiteral("/categoryPage");

// The fields suggested to the user; no argument. Opened from the dashboard.
inline const QString specialCategory = QStringLiteral("/specialCategoryPage");

// One field's courses: [category id (qint64), page title (QString)].
inline const QString course = QStringLiteral("/coursePage");

} // namespace zendor::routes
