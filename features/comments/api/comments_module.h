#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// A package's comments with their star ratings, and the page that adds one.
namespace comments {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace comments
} // namespace zendor
