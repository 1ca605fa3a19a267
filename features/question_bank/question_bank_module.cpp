/*
 * Tells the service locator how to build the question bank's database, local data access and
 * download services. The registrations only store lambdas, and each lambda asks the locator for
 * what its object needs when it runs. Their order is therefore free, as long as everything needed,
 * including the database, is registered before the first lookup.
 */
#include "features/question_bank/question_bank_module.h"

#include "core/app/app_settings.h"
#include "core/app/service_locator.h"
#include "core/network/network_info.h"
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

namespace zendor::question_bank {
namespace {

void registerLocalData(ServiceLocator& locator)
{
    // The constructors here get dereferenced pointers and so no share in ownership. What they
    // depend on has to stay alive in the locator, which is why the types looked up this way are
    // singletons. A factory's product would die with the temporary pointer at the end of the
    // statement.
    locator.registerLazySingleton<TestCategoryDao>(
        [](ServiceLocator& l) { return std::make_shared<TestCategoryDao>(*l.get<AppDatabase>()); });
    locator.registerLazySingleton<TestItemDao>(
        [](ServiceLocator& l) { return std::make_shared<TestItemDao>(*l.get<AppDatabase>()); });
    locator.registerLazySingleton<TestPackageDao>(
        [](ServiceLocator& l) { return std::make_shared<TestPackageDao>(*l.get<AppDatabase>()); });
    // Registered under the interface, so a lookup must ask for LocalDataSource and not for the
    // implementation.
    locator.registerLazySingleton<LocalDataSource>([](ServiceLocator& l) {
        return std::make_shared<LocalDataSourceImpl>(*l.get<TestCategoryDao>(), *l.get<TestPackageDao>(),
                                                     *l.get<TestItemDao>(), *l.get<AppDatabase>());
    });
    // A factory, so each lookup gets its own helper, though all of them work on the one shared
    // data source.
    locator.registerFactory<LocalPackagesHelper>(
        [](ServiceLocator& l) { return std::make_shared<LocalPackagesHelper>(*l.get<LocalDataSource>()); });
}

void registerDownloads(ServiceLocator& locator)
{
    // Receives the locator itself, not resolved objects as the other classes here do.
    locator.registerLazySingleton<MyPackagesRemoteDataSource>(
        [](ServiceLocator& l) { return std::make_shared<MyPackagesRemoteDataSourceImpl>(l); });
    locator.registerLazySingleton<MyPackagesRepository>([](ServiceLocator& l) {
        return std::make_shared<MyPackagesRepositoryImpl>(*l.get<NetworkInfo>(), *l.get<MyPackagesRemoteDataSource>(),
                                                          *l.get<LocalDataSource>());
    });
    locator.registerLazySingleton<DownloadPackageUseCase>(
        [](ServiceLocator& l) { return std::make_shared<DownloadPackageUseCase>(*l.get<MyPackagesRepository>()); });
    locator.registerLazySingleton<GetPackageDetailUseCase>(
        [](ServiceLocator& l) { return std::make_shared<GetPackageDetailUseCase>(*l.get<MyPackagesRepository>()); });
    // Each lookup builds a new service, while the use cases and the data source beneath it are
    // shared.
    locator.registerFactory<PackageDownloadService>([](ServiceLocator& l) {
        return std::make_shared<PackageDownloadService>(*l.get<GetPackageDetailUseCase>(), *l.get<LocalDataSource>(),
                                                        *l.get<DownloadPackageUseCase>());
    });
}

} // namespace

void registerDatabase(ServiceLocator& locator)
{
    // The file opens at the first statement, not here.
    locator.registerLazySingleton<AppDatabase>([](ServiceLocator&) {
        // Read when the database is first looked up, so the settings must be installed by then. An
        // empty folder selects the default constructor, which is given no path.
        const QString folder = AppSettings::installed().documentsFolder;
        return folder.isEmpty() ? std::make_shared<AppDatabase>() : std::make_shared<AppDatabase>(folder);
    });
}

void registerServices(ServiceLocator& locator)
{
    registerLocalData(locator);
    registerDownloads(locator);
}

} // namespace zendor::question_bank
