#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

// The user's transactions and their page.
namespace zendor::store::receipt {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace zendor::store::receipt
