#pragma once

#include <QString>

// The signed-in user's shell.
namespace zendor::routes {

// The main shell, where a signed-in user starts.
inline const QString home = QStringLiteral("/homePage");
// The review section on a page of its own.
inline const QString reviewPage = QStringLiteral("/reviewPage");

} // namespace zendor::routes
