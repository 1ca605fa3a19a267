#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

// Support tickets: the list, a new ticket and one ticket's conversation.
namespace zendor::support {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace zendor::support
