#pragma once

namespace zendor {
class RouteTable;
}

// The page a gateway payment returns to.
namespace zendor::purchase_result {

void addRoutes(RouteTable& table);

} // namespace zendor::purchase_result
