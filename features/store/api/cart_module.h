#pragma once

namespace zendor {
class RouteTable;
class ServiceLocator;
} // namespace zendor

// The server's cart: its requests, CartService for the other features, and the cart page.
namespace zendor::store::cart {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace zendor::store::cart
