#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The first screens. The splash page is routes::initial of core, where the navigator starts.
namespace zendor::routes {

inline const QString intro = QStringLiteral("/introPage");
// The main shell, where a signed-in user starts.
inline const QString home = QStringLiteral("/homePage");
// The review section on a page of its own.
inline const QString reviewPage = QStringLiteral("/reviewPage");

} // namespace zendor::routes
