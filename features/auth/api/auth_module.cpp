#include "features/auth/api/auth_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/widget/app_util.h"
#include "features/auth/api/routes.h"
#include "features/auth/data/auth_remote_data_source_impl.h"
#include "features/auth/data/auth_repository_impl.h"
#include "features/auth/presentation/login_controller.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/verify_page.h"
#include "features/question_bank/api/package_download_service.h"

namespace zendor::auth {
namespace {

// A package granted at sign-up installs through the download service, looked up when it comes.
// A plain coroutine rather than a capturing lambda: the controller may go while it runs.
QCoro::Task<void> installGrantedPackage(std::shared_ptr<question_bank::PackageDownloadService> service,
                                        question_bank::TestPackageEntity package)
{
    auto install = service->fetchPackageQuestions(std::move(package), true);
    co_await std::move(install);
}

} // namespace

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<AuthRemoteDataSource, AuthRemoteDataSourceImpl>(locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<AuthRepository, AuthRepositoryImpl>(locator, Using<NetworkInfo, AuthRemoteDataSource>{});
    registerLazySingleton<LoginUseCase>(locator, Using<AuthRepository>{});
    registerLazySingleton<VerifyUseCase>(locator, Using<AuthRepository>{});
    locator.registerFactory<LoginController>([](ServiceLocator& l) {
        LoginController::Options options;
        options.installGrantedPackage = [&l](question_bank::TestPackageEntity package) {
            return installGrantedPackage(l.get<question_bank::PackageDownloadService>(), std::move(package));
        };
        return std::make_shared<LoginController>(*l.get<LoginUseCase>(), *l.get<VerifyUseCase>(), l, options);
    });
}

void addRoutes(RouteTable& table)
{
    table.page<VerifyPage, LoginController, QString>(routes::verify, withServices<AppUtil>);
    table.page<LoginPage, LoginController>(routes::login, withServices<AppUtil>);
}

} // namespace zendor::auth
