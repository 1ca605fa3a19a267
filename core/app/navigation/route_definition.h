#pragma once

#include "core/app/navigation/route_arguments.h"

#include <QString>

#include <any>
#include <functional>

class QWidget;

namespace zendor {

class RouteScope;
class ServiceLocator;

// A route's name and argument, as a push hands them over.
struct RouteSettings {
    QString name;
    std::any arguments;
};

// Builds a page once, inside its route's scope (where it finds its state holders).
using PageBuilder = std::function<QWidget*(RouteScope& scope)>;

// A route ready to install: its arguments are read, its page not yet built.
struct RouteDefinition {
    RouteSettings settings;
    ServiceLocator* locator = nullptr;
    // The whole content of the route: the page inside its wrapper.
    PageBuilder build;
};

// Turns a push into a route; throws RouteArgumentError for an argument of the wrong type.
using RouteGenerator = std::function<RouteDefinition(const RouteSettings& settings)>;

// Whether the route table has a row of this name.
using RouteLookup = std::function<bool(const QString& name)>;

// Whether a route stays while the stack is cleared to a new one.
using RoutePredicate = std::function<bool(const RouteSettings& route)>;

// For pushNamedAndRemoveUntil: remove every route below the new one.
inline bool noRouteStays(const RouteSettings&)
{
    return false;
}

} // namespace zendor
