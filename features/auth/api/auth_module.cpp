/*
 * Wires up sign-in: registerServices puts its services into the locator, and addRoutes ties its
 * two pages to their routes. The chain runs from the remote data source through the repository and
 * the two use cases to LoginController, which both pages name as their controller.
 */
#include "features/auth/api/auth_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "features/auth/api/routes.h"
#include "features/auth/data/auth_remote_data_source_impl.h"
#include "features/auth/data/auth_repository_impl.h"
#include "features/auth/presentation/login_controller.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/verify_page.h"
#include "features/question_bank/api/package_download_service.h"

namespace zendor::auth {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<AuthRemoteDataSource, AuthRemoteDataSourceImpl>(locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<AuthRepository, AuthRepositoryImpl>(locator, Using<NetworkInfo, AuthRemoteDataSource>{});
    registerLazySingleton<LoginUseCase>(locator, Using<AuthRepository>{});
    registerLazySingleton<VerifyUseCase>(locator, Using<AuthRepository>{});
    locator.registerFactory<LoginController>([](ServiceLocator& l) {
        LoginController::Options options;
        // Looked up when the grant comes; a plain coroutine, since the controller may go while it runs.
        options.installGrantedPackage = [&l](question_bank::TestPackageEntity package) {
            // The lambda holds the locator by reference and not the controller, so the locator
            // must outlive every controller that carries this function. The package came by value
            // and is moved on.
            return question_bank::installGrantedPackage(l.get<question_bank::PackageDownloadService>(),
                                                        l.get<AppPreferences>()->setAsideFiles(), std::move(package));
        };
        return std::make_shared<LoginController>(*l.get<LoginUseCase>(), *l.get<VerifyUseCase>(), l, options);
    });
}

void addRoutes(RouteTable& table)
{
    // The QString is the route's argument, the phone number the code went to; the login page takes
    // none.
    table.page<VerifyPage, LoginController, QString>(routes::verify, withServices<AppUtil>);
    table.page<LoginPage, LoginController>(routes::login, withServices<AppUtil>);
}

} // namespace zendor::auth
