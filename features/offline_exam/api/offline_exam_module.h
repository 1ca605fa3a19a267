#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// The offline exam: step one and the saved results list (both mounted by the main shell), the
// builder, the exam page, the result pages, and the result record with its scoring and store.
namespace offline_exam {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace offline_exam
} // namespace zendor
