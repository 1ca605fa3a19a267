/*
 * Lets the question bank's module wire the subscription viewer without including its page.
 */
#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

namespace zendor::question_bank {

void registerSubscriptionViewer(ServiceLocator& locator);
void addSubscriptionViewerRoutes(RouteTable& table);

} // namespace zendor::question_bank
