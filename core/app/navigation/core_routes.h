#pragma once

#include <QString>

// The routes core opens by itself. Their pages belong to features, whose routes.h use these
// names rather than spelling them again.
namespace zendor::routes {

// The first route of the application: the splash page.
inline const QString initial = QStringLiteral("/");
// Where logout leads, as the only page.
inline const QString login = QStringLiteral("/loginPage");
// The payment gateway's return path: the only route a link may open.
inline const QString purchaseResult = QStringLiteral("/purchaseResultPage");

} // namespace zendor::routes
