#pragma once

#include <QString>

// The settings page, opened from the side menu.
namespace zendor::routes {

// No argument; closes with true.
inline const QString settings = QStringLiteral("/settingsPage");

} // namespace zendor::routes
