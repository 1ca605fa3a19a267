#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// The signed-in user's profile: its requests, stored copy, update service and page.
namespace profile {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace profile
} // namespace zendor
