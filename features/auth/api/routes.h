#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The sign-in pages. "/loginPage" is routes::login of core, which logout opens too.
namespace zendor::routes {

// The code sent to a phone number; its argument is the number, as text.
inline const QString verify = QStringLiteral("/verifyPage");

} // namespace zendor::routes
