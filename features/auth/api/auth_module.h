#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// Sign-in: the login and verify pages and what they stand on.
namespace auth {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace auth
} // namespace zendor
