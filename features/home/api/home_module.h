#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// The first screens: splash with its force-update question, the intro slides, the about dialogs;
// and the dashboard, the shell's home section.
namespace home {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace home
} // namespace zendor
