/*
 * Wires the splash and about-us chains into the service locator and adds the routes of two pages.
 * Each chain runs from remote data source through repository and use case to controller. A lambda
 * asks the locator for the link below it when it runs, so registering builds none of them.
 */
#include "features/home/home_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_locator.h"
#include "core/network/network_info.h"
#include "features/home/data/about_us_remote_data_source_impl.h"
#include "features/home/data/about_us_repository_impl.h"
#include "features/home/data/splash_remote_data_source_impl.h"
#include "features/home/data/splash_repository_impl.h"
#include "features/home/presentation/about_us_controller.h"
#include "features/home/presentation/intro_page.h"
#include "features/home/presentation/splash_controller.h"
#include "features/home/presentation/splash_page.h"
#include "features/home/routes.h"

namespace zendor::home {
namespace {

void registerSplash(ServiceLocator& locator)
{
    locator.registerLazySingleton<SplashRemoteDataSource>(
        [](ServiceLocator& l) { return std::make_shared<SplashRemoteDataSourceImpl>(l); });
    locator.registerLazySingleton<SplashRepository>([](ServiceLocator& l) {
        // The repository keeps bare references, not shares, so the locator itself must hold both
        // objects for as long as the repository lives.
        return std::make_shared<SplashRepositoryImpl>(*l.get<NetworkInfo>(), *l.get<SplashRemoteDataSource>());
    });
    locator.registerLazySingleton<GetForceUpdateUseCase>(
        [](ServiceLocator& l) { return std::make_shared<GetForceUpdateUseCase>(*l.get<SplashRepository>()); });
    // A factory, unlike the lazy singletons above, makes a new controller per request, so a newly
    // opened splash doesn't start from the state an earlier one left.
    locator.registerFactory<SplashController>(
        [](ServiceLocator& l) { return std::make_shared<SplashController>(*l.get<GetForceUpdateUseCase>()); });
}

void registerAboutUs(ServiceLocator& locator)
{
    locator.registerLazySingleton<AboutUsRemoteDataSource>(
        [](ServiceLocator& l) { return std::make_shared<AboutUsRemoteDataSourceImpl>(l); });
    locator.registerLazySingleton<AboutUsRepository>([](ServiceLocator& l) {
        return std::make_shared<AboutUsRepositoryImpl>(*l.get<NetworkInfo>(), *l.get<AboutUsRemoteDataSource>());
    });
    locator.registerLazySingleton<GetAboutUsUseCase>(
        [](ServiceLocator& l) { return std::make_shared<GetAboutUsUseCase>(*l.get<AboutUsRepository>()); });
    locator.registerFactory<AboutUsController>(
        [](ServiceLocator& l) { return std::make_shared<AboutUsController>(*l.get<GetAboutUsUseCase>()); });
}

} // namespace

void registerServices(ServiceLocator& locator)
{
    registerSplash(locator);
    registerAboutUs(locator);
}

void addRoutes(RouteTable& table)
{
    // The splash route names a controller type along with its page, the intro route a page alone.
    table.page<SplashPage, SplashController>(routes::initial);
    table.page<IntroPage>(routes::intro);
}

} // namespace zendor::home
