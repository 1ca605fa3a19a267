#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

// The question database on this device and the downloads that fill it.
namespace zendor::question_bank {

// The database itself: one of the first core steps, before the preferences.
void registerDatabase(ServiceLocator& locator);

// Its accessors, the local data source and the package downloads.
void registerServices(ServiceLocator& locator);

// Its pages.
void addRoutes(RouteTable& table);

} // namespace zendor::question_bank
