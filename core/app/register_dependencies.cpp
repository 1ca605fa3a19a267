#include "core/app/register_dependencies.h"

#include "core/app/app_modules.h"
#include "core/app/root/app_controller.h"
#include "core/app/start_checks.h"
#include "core/base/app_settings.h"
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/network/connectivity_service.h"
#include "core/network/network_info.h"
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/storage/earlier_data_move.h"
#include "core/storage/logout.h"
#include "core/storage/preferences_token_store.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/set_aside_files_notice.h"

namespace zendor {
namespace {

AppPreferences::Options preferencesOptions()
{
    AppPreferences::Options options;
    options.filePath = AppSettings::installed().preferencesFile;
    if (const QString service = AppSettings::installed().credentialService; !service.isEmpty())
        options.credentialService = service;
    return options;
}

// Only the initialised preferences are registered: the HTTP client's tokens and every later
// step read them.
QCoro::Task<> registerPreferences(ServiceLocator& locator)
{
    auto create = [] { return AppPreferences::initPreferences(preferencesOptions()); };
    return locator.registerSingletonAsync<AppPreferences>(std::move(create));
}

// The client is configured before anyone can look it up.
void registerApiClient(ServiceLocator& locator)
{
    auto tokens = std::make_shared<PreferencesTokenStore>(locator.get<AppPreferences>());
    locator.registerInstance<ApiClient>(std::make_shared<ApiClient>(ApiClientSettings::from(AppSettings::installed()),
                                                                    std::move(tokens), [] { logout(); }));
}

// The connection gate's answers tell the process-wide ConnectivityService when a check is due.
void registerNetworkGate(ServiceLocator& locator)
{
    locator.registerLazySingleton<ConnectionChecker>([](ServiceLocator&) {
        return std::make_shared<ConnectionChecker>(
            ConnectionCheckerSettings::from(AppSettings::installed()),
            [](bool connected) { ConnectivityService::instance().gateAnswered(connected); });
    });
    locator.registerLazySingleton<NetworkInfo>(
        [](ServiceLocator& l) { return std::make_shared<NetworkInfo>(*l.get<ConnectionChecker>()); });
}

void registerSharedServices(ServiceLocator& locator)
{
    locator.registerLazySingleton<AccountStorage>([](ServiceLocator& l) {
        const QString documents = AppSettings::installed().documentsFolder;
        AccountStorage::Folders folders = AccountStorage::defaultFolders(documents);
        // Before anything reads the accounts' record or opens the question bank.
        if (const auto earlier = AccountStorage::earlierFolders(documents))
            moveEarlierData(*earlier, folders);
        return std::make_shared<AccountStorage>(*l.get<AppPreferences>(), std::move(folders));
    });
    locator.registerLazySingleton<ImageCacheService>([](ServiceLocator& l) {
        auto cache = std::make_shared<ImageCacheService>(std::nullopt, ImageCacheManager::DownloadLimits{},
                                                         AppSettings::installed().extraCaCertificatesFile);
        cache->followAccounts(l.get<AccountStorage>());
        // The backend's photos go to their owner only; no other host is sent a token.
        cache->authorizeWith([client = l.get<ApiClient>()](const QUrl& url) { return client->authorizationFor(url); });
        return cache;
    });
    registerNetworkGate(locator);
    locator.registerLazySingleton<AppUtil>([](ServiceLocator&) { return std::make_shared<AppUtil>(); });
    // A file set aside while the signed-in shell stands (the question bank, at its first use) is
    // told over it.
    startChecks(locator).add([](QWidget& shell, ServiceLocator& at) {
        keepTellingOfSetAsideFiles(&shell, at.get<AppPreferences>()->setAsideFiles());
    });
}

} // namespace

QCoro::Task<> configureDependencies(ServiceLocator& locator)
{
    // These first steps keep their order; nothing after them depends on where it is registered,
    // as no entry but the preferences and the client is created here.
    locator.registerFactory<AppController>([](ServiceLocator&) { return std::make_shared<AppController>(); });
    app_modules::registerDatabase(locator);
    co_await registerPreferences(locator);
    registerApiClient(locator);
    registerSharedServices(locator);
    app_modules::registerServices(locator);
}

} // namespace zendor
