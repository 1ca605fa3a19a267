#pragma once

namespace zendor {

class RouteTable;

// The signed-in user's shell: the main page with its sections, each body built from its
// owning feature's route, and the side menu.
namespace shell {

void addRoutes(RouteTable& table);

} // namespace shell
} // namespace zendor
