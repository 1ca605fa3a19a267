#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// The offline exam: step one (mounted by the main shell), the builder, the result record
// with its scoring and the saved-results store.
namespace offline_exam {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace offline_exam
} // namespace zendor
