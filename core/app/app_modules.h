#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// The application's features as core sees them. They are defined once, in
// features/feature_modules.cpp, the only file that names every feature, so core calls them
// without including any feature header.
namespace app_modules {

// The question database, one of the first core steps (it is registered before the
// preferences are opened).
void registerDatabase(ServiceLocator& locator);

// Every feature's services, data sources, repositories, use cases and state holders.
void registerServices(ServiceLocator& locator);

// Every feature's pages, in the order their names are tested.
void addRoutes(RouteTable& table);

} // namespace app_modules
} // namespace zendor
