/*
 * Wires the cart into the app: registerServices tells the locator how to build the cart's classes,
 * and addRoutes ties the cart page and its controller to their route. The registrations form a
 * chain, from the data source to the repository, then the use cases, then the service and
 * controller on top. Each Using list names what the class is built from.
 */
#include "features/store/api/cart_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/widget/app_util.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/domain/cart_service.h"
#include "features/store/cart/data/cart_remote_data_source_impl.h"
#include "features/store/cart/data/cart_repository_impl.h"
#include "features/store/cart/presentation/cart_controller.h"
#include "features/store/cart/presentation/cart_page.h"

namespace zendor::store::cart {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<CartRemoteDataSource, CartRemoteDataSourceImpl>(locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<CartRepository, CartRepositoryImpl>(locator, Using<NetworkInfo, CartRemoteDataSource>{});
    registerLazySingleton<GetCartUseCase>(locator, Using<CartRepository>{});
    registerLazySingleton<AddToCartUseCase>(locator, Using<CartRepository>{});
    registerLazySingleton<DeleteCartItemUseCase>(locator, Using<CartRepository>{});
    registerLazySingleton<ClearCartUseCase>(locator, Using<CartRepository>{});
    registerLazySingleton<CheckCouponCartUseCase>(locator, Using<CartRepository>{});
    // The types stand in the order of CartService's constructor parameters. The service keeps
    // references to these use cases, so they must outlive it.
    registerFactory<CartService>(locator, Using<AddToCartUseCase, DeleteCartItemUseCase, GetCartUseCase>{});
    registerFactory<CartController>(
        locator, Using<GetCartUseCase, DeleteCartItemUseCase, ClearCartUseCase, CheckCouponCartUseCase>{});
}

void addRoutes(RouteTable& table)
{
    table.page<CartPage, CartController>(routes::cartPage, withServices<AppUtil>);
}

} // namespace zendor::store::cart
