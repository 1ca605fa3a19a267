/*
 * Connects the profile feature to the application. One function fills the service locator with the
 * chain a request takes, from the controller or update service through a use case and the
 * repository to the remote data source, along with the photo store and a refresh at start; the
 * other binds the page to its route. The shared links are lazy singletons, while the controller
 * and the update service come from factories. Several links hold the next one by reference, so the
 * singletons must outlive what is built on them.
 */
#include "features/profile/api/profile_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/app/start_checks.h"
#include "core/network/network_info.h"
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "features/profile/api/presentation/update_profile_service.h"
#include "features/profile/api/routes.h"
#include "features/profile/data/profile_photo_store.h"
#include "features/profile/data/profile_remote_data_source_impl.h"
#include "features/profile/data/profile_repository_impl.h"
#include "features/profile/presentation/profile_controller.h"
#include "features/profile/presentation/profile_page.h"
#include "features/profile/profile_log.h"

namespace zendor::profile {

void registerServices(ServiceLocator& locator)
{
    registerLazySingleton<ProfileRemoteDataSource, ProfileRemoteDataSourceImpl>(locator,
                                                                                Using<std::shared_ptr<ApiClient>>{});
    registerLazySingleton<ProfileRepository, ProfileRepositoryImpl>(locator,
                                                                    Using<NetworkInfo, ProfileRemoteDataSource>{});
    registerLazySingleton<GetProfileUseCase>(locator, Using<ProfileRepository>{});
    registerLazySingleton<UpdateProfileUseCase>(locator, Using<ProfileRepository>{});
    // The picture cache lets the account's copies through for the preview (followAccounts).
    locator.registerLazySingleton<ProfilePhotoStore>([](ServiceLocator& l) {
        return std::make_shared<ProfilePhotoStore>(
            accountFolder(l.get<AccountStorage>(), AccountStorage::Area::profilePhotos));
    });
    // A factory, since a controller holds the unsaved pick or removal and the loaded profile of
    // one page; a shared one would carry them into the next page.
    registerFactory<ProfileController>(
        locator, Using<GetProfileUseCase, UpdateProfileUseCase, AppPreferences, ProfilePhotoStore>{});
    registerFactory<UpdateProfileService>(locator, Using<UpdateProfileUseCase, AppPreferences>{});
    // Stores "userDetails", which the side menu, the exams' profile note and name prompt and
    // the comment header read.
    addStartRefresh(locator, &refreshThrough<ProfileController, &ProfileController::getProfile>, &lcProfile, "profile");
}

void addRoutes(RouteTable& table)
{
    table.page<ProfilePage, ProfileController>(routes::profile, withServices<AppUtil, ImageCacheService>);
}

} // namespace zendor::profile
