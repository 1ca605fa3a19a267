#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

// The subscription store and the user's subscriptions.
namespace zendor::store::subscriptions {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace zendor::store::subscriptions
