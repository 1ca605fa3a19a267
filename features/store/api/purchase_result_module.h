#pragma once

namespace zendor {
class RouteTable;
}

// The page a gateway payment returns to.
namespace zendor::store::purchase_result {

void addRoutes(RouteTable& table);

} // namespace zendor::store::purchase_result
