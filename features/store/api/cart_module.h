#pragma once

namespace zendor {

class RouteTable;
class ServiceLocator;

// The server's cart: its requests, CartService for the other features, and the cart page.
namespace cart {

void registerServices(ServiceLocator& locator);
void addRoutes(RouteTable& table);

} // namespace cart
} // namespace zendor
