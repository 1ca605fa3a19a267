/*
 * Assembles the question bank: the database, the data access on top of it, the downloads, then the
 * services and routes of its page groups. Dependencies run upwards from AppDatabase through the
 * DAOs to LocalDataSource, which the repository, the editor and the review build on.
 * registerDatabase stands apart from registerServices so that it can run earlier in the start-up.
 */
#include "features/question_bank/api/question_bank_module.h"

#include "core/app/service_registrations.h"
#include "core/network/network_info.h"
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/api/package_download_service.h"
#include "features/question_bank/api/purchased_packages_module.h"
#include "features/question_bank/api/question_editor_module.h"
#include "features/question_bank/api/review_module.h"
#include "features/question_bank/api/subscription_viewer_module.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/category_dao.h"
#include "features/question_bank/database/local_data_source_impl.h"
#include "features/question_bank/database/package_dao.h"
#include "features/question_bank/database/question_dao.h"
#include "features/question_bank/downloads/data/my_packages_remote_data_source_impl.h"
#include "features/question_bank/downloads/data/my_packages_repository_impl.h"
#include "features/question_bank/downloads/domain/download_package_use_case.h"
#include "features/question_bank/downloads/domain/get_package_detail_use_case.h"

namespace zendor::question_bank {
namespace {

// These all lead to the one AppDatabase, whose single worker runs their jobs in issue order.
void registerLocalData(ServiceLocator& locator)
{
    registerLazySingleton<TestCategoryDao>(locator, Using<AppDatabase>{});
    registerLazySingleton<TestItemDao>(locator, Using<AppDatabase>{});
    registerLazySingleton<TestPackageDao>(locator, Using<AppDatabase>{});
    // Registered under the interface, so consumers name LocalDataSource and never the
    // implementation.
    registerLazySingleton<LocalDataSource, LocalDataSourceImpl>(
        locator, Using<TestCategoryDao, TestPackageDao, TestItemDao, AppDatabase>{});
    registerFactory<LocalPackagesHelper>(locator, Using<LocalDataSource>{});
}

// The repository joins the remote source with the LocalDataSource from registerLocalData; the two
// use cases sit on it, and PackageDownloadService combines them with that same local source.
void registerDownloads(ServiceLocator& locator)
{
    registerLazySingleton<MyPackagesRemoteDataSource, MyPackagesRemoteDataSourceImpl>(
        locator, Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<MyPackagesRepository, MyPackagesRepositoryImpl>(
        locator, Using<NetworkInfo, MyPackagesRemoteDataSource, LocalDataSource>{});
    registerLazySingleton<DownloadPackageUseCase>(locator, Using<MyPackagesRepository>{});
    registerLazySingleton<GetPackageDetailUseCase>(locator, Using<MyPackagesRepository>{});
    registerFactory<PackageDownloadService>(locator,
                                            Using<GetPackageDetailUseCase, LocalDataSource, DownloadPackageUseCase>{});
}

} // namespace

void registerDatabase(ServiceLocator& locator)
{
    // The file opens at the first statement, not here, in the signed-in account's folder.
    locator.registerLazySingleton<AppDatabase>([](ServiceLocator& l) {
        // Both lookups wait until the database object is first asked for, which is why this can be
        // registered before the preferences exist. The folder is handed over as a callable that
        // AppDatabase asks at each call, so a change of account moves the next statement to the
        // other file.
        return std::make_shared<AppDatabase>(accountFolder(l.get<AccountStorage>(), AccountStorage::Area::questionBank),
                                             l.get<AppPreferences>()->setAsideFiles());
    });
}

// Does not register AppDatabase itself: registerDatabase must have run before anything from here
// that reads the database is resolved.
void registerServices(ServiceLocator& locator)
{
    registerLocalData(locator);
    registerDownloads(locator);
    registerQuestionEditor(locator);
    registerReview(locator);
    registerSubscriptionViewer(locator);
    registerPurchasedPackages(locator);
}

// Each call pairs with a register function above, which supplies the controllers its routes name.
void addRoutes(RouteTable& table)
{
    addQuestionEditorRoutes(table);
    addReviewRoutes(table);
    addSubscriptionViewerRoutes(table);
    addPurchasedPackagesRoutes(table);
}

} // namespace zendor::question_bank
