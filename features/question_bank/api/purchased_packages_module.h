#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

namespace zendor::question_bank {

// The purchased-packages list and download pages; called from the question bank's module.
void registerPurchasedPackages(ServiceLocator& locator);
void addPurchasedPackagesRoutes(RouteTable& table);

} // namespace zendor::question_bank
