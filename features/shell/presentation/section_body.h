#pragma once

#include <QString>

class QWidget;

namespace zendor {
class RouteScope;
class ServiceLocator;
} // namespace zendor

namespace zendor::shell {

// A section's body: the page its owning feature registered under `route`, without the route's
// wrapper, built in `scope`, where it takes its state holders.
QWidget* sectionBody(const QString& route, RouteScope& scope);

// The same in a scope of its own, which lives and closes with the body.
QWidget* sectionBodyInOwnScope(const QString& route, ServiceLocator& locator);

} // namespace zendor::shell
