#pragma once

#include <QString>

// The catalogue's pages.
namespace zendor::routes {

// The fields of study; no argument. Opened from the side menu.
inline const QString category = QStringLiteral("/categoryPage");

} // namespace zendor::routes
