/*
 * Declares the calls that add the catalogue's services and routes.
 */
#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

namespace catalogue {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace catalogue
} // namespace zendor
