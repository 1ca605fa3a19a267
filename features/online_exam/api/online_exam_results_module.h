#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

namespace zendor::online_exam {

// The results' requests, use cases and state holders (factories).
void registerOnlineExamResults(ServiceLocator& locator);
// The results list, one result and its answer sheet.
void addOnlineExamResultRoutes(RouteTable& table);

} // namespace zendor::online_exam
