#include "core/app/register_dependencies.h"

#include "core/app/app_settings.h"
#include "core/app/root/app_controller.h"
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/network/connectivity_service.h"
#include "core/network/network_info.h"
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "core/storage/preferences_token_store.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "features/auth/data/auth_remote_data_source_impl.h"
#include "features/auth/data/auth_repository_impl.h"
#include "features/auth/presentation/login_controller.h"
#include "features/home/data/about_us_remote_data_source_impl.h"
#include "features/home/data/about_us_repository_impl.h"
#include "features/home/data/splash_remote_data_source_impl.h"
#include "features/home/data/splash_repository_impl.h"
#include "features/home/presentation/about_us_controller.h"
#include "features/home/presentation/splash_controller.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/local_data_source_impl.h"
#include "features/question_bank/database/local_packages_helper.h"
#include "features/question_bank/database/test_category_dao.h"
#include "features/question_bank/database/test_item_dao.h"
#include "features/question_bank/database/test_package_dao.h"
#include "features/question_bank/downloads/data/my_packages_remote_data_source_impl.h"
#include "features/question_bank/downloads/data/my_packages_repository_impl.h"
#include "features/question_bank/downloads/domain/download_package_use_case.h"
#include "features/question_bank/downloads/domain/get_package_detail_use_case.h"
#include "features/question_bank/downloads/package_download_service.h"

namespace zendor {
namespace {

AppPreferences::Options preferencesOptions()
{
    AppPreferences::Options options;
    options.filePath = AppSettings::installed().preferencesFile;
    return options;
}

// 1 AppController (factory); 2 AppDatabase (lazy singleton).
void registerBeforePreferences(ServiceLocator& locator)
{
    locator.registerFactory<AppController>([](ServiceLocator&) { return std::make_shared<AppController>(); });
    // 2: the file opens at the first statement.
    locator.registerLazySingleton<AppDatabase>([](ServiceLocator&) {
        const QString folder = AppSettings::installed().documentsFolder;
        return folder.isEmpty() ? std::make_shared<AppDatabase>() : std::make_shared<AppDatabase>(folder);
    });
}

// 3 AppPreferences: the only entry awaited during registration.
QCoro::Task<> registerPreferences(ServiceLocator& locator)
{
    auto create = [] { return AppPreferences::initPreferences(preferencesOptions()); };
    co_await locator.registerSingletonAsync<AppPreferences>(std::move(create));
}

// 4 ApiClient: constructed, configured, registered as a ready instance.
void registerApiClient(ServiceLocator& locator)
{
    auto tokens = std::make_shared<PreferencesTokenStore>(locator.get<AppPreferences>());
    locator.registerInstance<ApiClient>(std::make_shared<ApiClient>(ApiClientSettings::from(AppSettings::installed()),
                                                                    std::move(tokens), [] { logout(); }));
}

// 22 ImageCacheService; 23 ConnectionChecker, whose every answer also starts the
// reachability re-check of the process-wide ConnectivityService; 24 NetworkInfo.
void registerNetworkGate(ServiceLocator& locator)
{
    locator.registerLazySingleton<ImageCacheService>(
        [](ServiceLocator&) { return std::make_shared<ImageCacheService>(); });
    locator.registerLazySingleton<ConnectionChecker>([](ServiceLocator&) {
        return std::make_shared<ConnectionChecker>(ConnectionCheckerSettings::from(AppSettings::installed()),
                                                   [] { ConnectivityService::instance().refreshConnectionStatus(); });
    });
    locator.registerLazySingleton<NetworkInfo>(
        [](ServiceLocator& l) { return std::make_shared<NetworkInfo>(*l.get<ConnectionChecker>()); });
}

// 5-21 remote data sources; 22 ImageCacheService; 23 ConnectionChecker;
// 24 NetworkInfo; 25-133 the services, repositories, use cases and state
// holders, in their fixed order. None creates an object here.
void registerRemaining(ServiceLocator& locator)
{
    // 5
    locator.registerLazySingleton<AboutUsRemoteDataSource>(
        [](ServiceLocator& l) { return std::make_shared<AboutUsRemoteDataSourceImpl>(l); });
    // 10
    locator.registerLazySingleton<AuthRemoteDataSource>(
        [](ServiceLocator& l) { return std::make_shared<AuthRemoteDataSourceImpl>(l); });
    // 16
    locator.registerLazySingleton<MyPackagesRemoteDataSource>(
        [](ServiceLocator& l) { return std::make_shared<MyPackagesRemoteDataSourceImpl>(l); });
    // 18
    locator.registerLazySingleton<SplashRemoteDataSource>(
        [](ServiceLocator& l) { return std::make_shared<SplashRemoteDataSourceImpl>(l); });
    registerNetworkGate(locator);
    // 29-31
    locator.registerLazySingleton<TestCategoryDao>(
        [](ServiceLocator& l) { return std::make_shared<TestCategoryDao>(*l.get<AppDatabase>()); });
    locator.registerLazySingleton<TestItemDao>(
        [](ServiceLocator& l) { return std::make_shared<TestItemDao>(*l.get<AppDatabase>()); });
    locator.registerLazySingleton<TestPackageDao>(
        [](ServiceLocator& l) { return std::make_shared<TestPackageDao>(*l.get<AppDatabase>()); });
    // 32
    locator.registerLazySingleton<AppUtil>([](ServiceLocator&) { return std::make_shared<AppUtil>(); });
    // 33
    locator.registerLazySingleton<AboutUsRepository>([](ServiceLocator& l) {
        return std::make_shared<AboutUsRepositoryImpl>(*l.get<NetworkInfo>(), *l.get<AboutUsRemoteDataSource>());
    });
    // 34
    locator.registerLazySingleton<LocalDataSource>([](ServiceLocator& l) {
        return std::make_shared<LocalDataSourceImpl>(*l.get<TestCategoryDao>(), *l.get<TestPackageDao>(),
                                                     *l.get<TestItemDao>(), *l.get<AppDatabase>());
    });
    // 39
    locator.registerLazySingleton<AuthRepository>([](ServiceLocator& l) {
        return std::make_shared<AuthRepositoryImpl>(*l.get<NetworkInfo>(), *l.get<AuthRemoteDataSource>());
    });
    // 45
    locator.registerLazySingleton<MyPackagesRepository>([](ServiceLocator& l) {
        return std::make_shared<MyPackagesRepositoryImpl>(*l.get<NetworkInfo>(), *l.get<MyPackagesRemoteDataSource>(),
                                                          *l.get<LocalDataSource>());
    });
    // 47
    locator.registerLazySingleton<SplashRepository>([](ServiceLocator& l) {
        return std::make_shared<SplashRepositoryImpl>(*l.get<NetworkInfo>(), *l.get<SplashRemoteDataSource>());
    });
    // 52
    locator.registerLazySingleton<LoginUseCase>(
        [](ServiceLocator& l) { return std::make_shared<LoginUseCase>(*l.get<AuthRepository>()); });
    // 71
    locator.registerFactory<LocalPackagesHelper>(
        [](ServiceLocator& l) { return std::make_shared<LocalPackagesHelper>(*l.get<LocalDataSource>()); });
    // 75
    locator.registerLazySingleton<VerifyUseCase>(
        [](ServiceLocator& l) { return std::make_shared<VerifyUseCase>(*l.get<AuthRepository>()); });
    // 76
    locator.registerLazySingleton<GetAboutUsUseCase>(
        [](ServiceLocator& l) { return std::make_shared<GetAboutUsUseCase>(*l.get<AboutUsRepository>()); });
    // 91-92
    locator.registerLazySingleton<DownloadPackageUseCase>(
        [](ServiceLocator& l) { return std::make_shared<DownloadPackageUseCase>(*l.get<MyPackagesRepository>()); });
    locator.registerLazySingleton<GetPackageDetailUseCase>(
        [](ServiceLocator& l) { return std::make_shared<GetPackageDetailUseCase>(*l.get<MyPackagesRepository>()); });
    // 93
    locator.registerLazySingleton<GetForceUpdateUseCase>(
        [](ServiceLocator& l) { return std::make_shared<GetForceUpdateUseCase>(*l.get<SplashRepository>()); });
    // 109
    locator.registerFactory<LoginController>([](ServiceLocator& l) {
        LoginController::Options options;
        options.locator = &l;
        options.installGrantedPackage = [&l](TestPackageEntity package) -> QCoro::Task<void> {
            const std::shared_ptr<PackageDownloadService> service = l.get<PackageDownloadService>();
            auto install = service->fetchPackageQuestions(std::move(package), true);
            co_await std::move(install);
        };
        return std::make_shared<LoginController>(*l.get<LoginUseCase>(), *l.get<VerifyUseCase>(), options);
    });
    // 120
    locator.registerFactory<PackageDownloadService>([](ServiceLocator& l) {
        return std::make_shared<PackageDownloadService>(*l.get<GetPackageDetailUseCase>(), *l.get<LocalDataSource>(),
                                                        *l.get<DownloadPackageUseCase>());
    });
    // 123
    locator.registerFactory<SplashController>(
        [](ServiceLocator& l) { return std::make_shared<SplashController>(*l.get<GetForceUpdateUseCase>()); });
    // 127
    locator.registerFactory<AboutUsController>(
        [](ServiceLocator& l) { return std::make_shared<AboutUsController>(*l.get<GetAboutUsUseCase>()); });
}

} // namespace

QCoro::Task<> configureDependencies(ServiceLocator& locator)
{
    registerBeforePreferences(locator);
    co_await registerPreferences(locator);
    registerApiClient(locator);
    registerRemaining(locator);
}

} // namespace zendor
