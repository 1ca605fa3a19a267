/*
 * Wires the home feature into the application: services into the locator, pages into the route
 * table. The splash, the about dialog and the dashboard each get a chain of registrations, in
 * which Using names what a link is built from. ApiClient feeds the remote data source, which
 * together with NetworkInfo feeds the repository; the use cases come next and the controller last.
 * Everything below the controllers is a lazy singleton, while the controllers come from factories.
 * The splash and dashboard routes name the controller type that their page works with.
 */
#include "features/home/api/home_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "features/home/api/presentation/about_us_controller.h"
#include "features/home/api/routes.h"
#include "features/home/data/about_us_remote_data_source_impl.h"
#include "features/home/data/about_us_repository_impl.h"
#include "features/home/data/home_remote_data_source.h"
#include "features/home/data/home_repository_impl.h"
#include "features/home/data/splash_remote_data_source_impl.h"
#include "features/home/data/splash_repository_impl.h"
#include "features/home/presentation/dashboard_page.h"
#include "features/home/presentation/home_controller.h"
#include "features/home/presentation/intro_page.h"
#include "features/home/presentation/splash_controller.h"
#include "features/home/presentation/splash_page.h"

namespace zendor::home {
namespace {

void registerSplash(ServiceLocator& locator)
{
    registerLazySingleton<SplashRemoteDataSource, SplashRemoteDataSourceImpl>(locator,
                                                                              Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<SplashRepository, SplashRepositoryImpl>(locator,
                                                                  Using<NetworkInfo, SplashRemoteDataSource>{});
    registerLazySingleton<GetForceUpdateUseCase>(locator, Using<SplashRepository>{});
    // A factory, unlike the singletons above, so a controller and its state are not shared between
    // two openings of the page.
    registerFactory<SplashController>(locator, Using<GetForceUpdateUseCase>{});
}

void registerAboutUs(ServiceLocator& locator)
{
    registerLazySingleton<AboutUsRemoteDataSource, AboutUsRemoteDataSourceImpl>(locator,
                                                                                Using<std::shared_ptr<ApiClient>>{});
    // The types in Using stand in the order of the constructor parameters of
    // AboutUsRepositoryImpl: network information first, then the data source.
    registerLazySingleton<AboutUsRepository, AboutUsRepositoryImpl>(locator,
                                                                    Using<NetworkInfo, AboutUsRemoteDataSource>{});
    // Must outlive each controller made below, because AboutUsController keeps only a reference to
    // it.
    registerLazySingleton<GetAboutUsUseCase>(locator, Using<AboutUsRepository>{});
    // Has to be a factory: AboutUsDialog closes its controller when it is destroyed, so a shared
    // one would already be closed at the second opening.
    registerFactory<AboutUsController>(locator, Using<GetAboutUsUseCase>{});
}

void registerDashboard(ServiceLocator& locator)
{
    registerLazySingleton<HomeRemoteDataSource, HomeRemoteDataSourceImpl>(locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<HomeRepository, HomeRepositoryImpl>(locator, Using<NetworkInfo, HomeRemoteDataSource>{});
    registerLazySingleton<GetBannersUseCase>(locator, Using<HomeRepository>{});
    registerLazySingleton<GetSuggestedPackagesUseCase>(locator, Using<HomeRepository>{});
    // Shared: the controller keeps a reference to it.
    registerLazySingleton<GetHomeSubscriptionsUseCase>(locator, Using<ServiceLocator>{});
    registerFactory<HomeController>(
        locator, Using<GetBannersUseCase, GetSuggestedPackagesUseCase, GetHomeSubscriptionsUseCase>{});
}

} // namespace

void registerServices(ServiceLocator& locator)
{
    registerSplash(locator);
    registerAboutUs(locator);
    registerDashboard(locator);
}

void addRoutes(RouteTable& table)
{
    table.page<SplashPage, SplashController>(routes::initial, withServices<SplashPageOptions>);
    // The intro page is registered without a controller type.
    table.page<IntroPage>(routes::intro);
    // Uses a builder of its own, because DashboardPage takes the locator itself besides the holder
    // of its controller.
    table.add(routes::dashboardBody, [](RouteScope& scope) -> QWidget* {
        return new DashboardPage(scope.holder<HomeController>(), scope.locator());
    });
}

} // namespace zendor::home
