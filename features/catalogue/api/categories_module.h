#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

namespace catalogue {

// The field and course lists: requests as lazy singletons, the state holder a factory.
void registerCategories(ServiceLocator& locator);
// "/categoryPage", "/specialCategoryPage" and "/coursePage".
void addCategoryRoutes(RouteTable& table);

} // namespace catalogue
} // namespace zendor
