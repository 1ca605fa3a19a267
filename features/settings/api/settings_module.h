#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

// The settings page: how questions are displayed, and the theme.
namespace zendor::settings {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace zendor::settings
