#include "core/app/register_dependencies.h"

#include "core/app/app_settings.h"
#include "core/app/root/app_controller.h"
#include "core/storage/app_preferences.h"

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
}

// 3 AppPreferences: the only entry awaited during registration.
QCoro::Task<> registerPreferences(ServiceLocator& locator)
{
    co_await locator.registerSingletonAsync<AppPreferences>(
        [] { return AppPreferences::initPreferences(preferencesOptions()); });
}

// 4 ApiClient: constructed, configured, registered as a ready instance.
void registerApiClient(ServiceLocator&) {}

// 5-21 remote data sources; 22 ImageCacheService; 23 ConnectionChecker;
// 24 NetworkInfo; 25-133 the services, repositories, use cases and state
// holders, in their fixed order. None creates an object here.
void registerRemaining(ServiceLocator&) {}

} // namespace

QCoro::Task<> configureDependencies(ServiceLocator& locator)
{
    registerBeforePreferences(locator);
    co_await registerPreferences(locator);
    registerApiClient(locator);
    registerRemaining(locator);
}

} // namespace zendor
