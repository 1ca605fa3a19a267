#pragma once

#include "core/app/navigation/route_definition.h"
#include "core/app/navigation/route_table.h"

#include <QString>

#include <vector>

namespace zendor {

class ServiceLocator;

// What every routed page is shown inside.
using PageWrapper = std::function<QWidget*(QWidget* page)>;

inline const QString kUndefinedRoutePrefix = QStringLiteral("No route defined for ");

// The route table: names compared exactly and case-sensitively, in row order; an unknown
// name gives the page for undefined routes.
class AppRouter {
public:
    AppRouter(std::vector<RouteRow> rows, ServiceLocator& locator, PageWrapper wrap);

    RouteDefinition generate(const RouteSettings& settings) const;
    // The route's page alone, without the wrapper: what another page embeds in a scope of its own.
    PageBuilder page(const RouteSettings& settings) const;
    // Whether a row has this name (else generate gives the page for undefined routes).
    bool hasRoute(const QString& name) const;

    // The application's route generator: its table, the process locator, ConnectivityWrapper.
    static RouteDefinition generateRoute(const RouteSettings& settings);
    static bool hasApplicationRoute(const QString& name);
    static PageBuilder applicationPage(const RouteSettings& settings);

private:
    std::vector<RouteRow>::const_iterator findRow(const QString& name) const;

    std::vector<RouteRow> rows_;
    ServiceLocator& locator_;
    PageWrapper wrap_;
};

// The application's rows, as every feature adds its own (core/app/app_modules.h).
RouteTable appRouteTable();

// A plain page centring "No route defined for " + name.
QWidget* undefinedRoutePage(const QString& name);

} // namespace zendor
