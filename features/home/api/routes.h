#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The first screens. The splash page is routes::initial of core, where the navigator starts.
namespace zendor::routes {

inline const QString intro = QStringLiteral("/introPage");
// The dashboard, the shell's home section; no argument.
inline const QString dashboardBody = QStringLiteral("/dashboardBody");

} // namespace zendor::routes
