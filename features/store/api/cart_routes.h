#pragma once

#include <QString>

namespace zendor::routes {

// The user's cart; no arguments. Pops with a CartPageResult when rows left the cart.
inline const QString cartPage = QStringLiteral("/cartPage");

} // namespace zendor::routes
