/*
 * Wires the subscription services and the four routes that use them. Three use cases share one
 * repository and meet in a single controller type, which serves the store page, the user's list in
 * both its forms and the detail page. The services must be registered before a route is opened,
 * since each route takes its controller from them.
 */
#include "features/store/api/subscriptions_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/store/subscriptions/data/subscription_remote_data_source_impl.h"
#include "features/store/subscriptions/data/subscription_repository_impl.h"
#include "features/store/subscriptions/presentation/buy_subscription_page.h"
#include "features/store/subscriptions/presentation/my_subscription_detail_page.h"
#include "features/store/subscriptions/presentation/my_subscription_page.h"

namespace zendor::store::subscriptions {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<SubscriptionRemoteDataSource, SubscriptionRemoteDataSourceImpl>(
        locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<SubscriptionRepository, SubscriptionRepositoryImpl>(
        locator, Using<NetworkInfo, SubscriptionRemoteDataSource>{});
    registerLazySingleton<GetSubscriptionsUseCase>(locator, Using<SubscriptionRepository>{});
    registerLazySingleton<GetSubscriptionPlansUseCase>(locator, Using<SubscriptionRepository>{});
    registerLazySingleton<GetMySubscriptionsUseCase>(locator, Using<SubscriptionRepository>{});
    // A factory, so pages don't share paging and search state through one instance. The controller
    // also receives the locator itself, besides its use cases.
    registerFactory<SubscriptionController>(
        locator,
        Using<GetSubscriptionsUseCase, GetSubscriptionPlansUseCase, GetMySubscriptionsUseCase, ServiceLocator>{});
}

void addRoutes(RouteTable& table)
{
    table.page<BuySubscriptionPage, SubscriptionController>(routes::buySubscription, withServices<ServiceLocator>);
    // Built by hand rather than through table.page, because the same page class serves two routes
    // that differ only in a fixed flag.
    table.add(routes::mySubscriptions, [](RouteScope& scope) -> QWidget* {
        return new MySubscriptionPage(scope.holder<SubscriptionController>(), false, scope.locator());
    });
    // The flag is true here and selects the bare body; swapping the two values would put an app
    // bar inside the shell's section.
    table.add(routes::mySubscriptionsBody, [](RouteScope& scope) -> QWidget* {
        return new MySubscriptionPage(scope.holder<SubscriptionController>(), true, scope.locator());
    });
    // The template types after the controller are the route's arguments in order: title, rows,
    // lesson id. A caller must pass these exact types in this order.
    table.page<MySubscriptionDetailPage, SubscriptionController, QString, MySubscriptionDetailRows,
               std::optional<qint64>>(routes::mySubscriptionDetail, withServices<ServiceLocator>);
}

} // namespace zendor::store::subscriptions
