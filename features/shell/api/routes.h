#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The signed-in user's shell; its main page is core's routes::home.
namespace zendor::routes {

// The review section on a page of its own.
inline const QString reviewPage = QStringLiteral("/reviewPage");

} // namespace zendor::routes
