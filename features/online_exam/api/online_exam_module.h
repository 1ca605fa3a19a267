/*
 * Declares the two entry points that put the online exam services into a locator and the pages
 * into a route table.
 */
#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

namespace zendor::online_exam {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace zendor::online_exam
