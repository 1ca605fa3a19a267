#pragma once

#include <QString>

// The profile page.
namespace zendor::routes {

// No argument; closes with true.
inline const QString profile = QStringLiteral("/profilePage");

} // namespace zendor::routes
