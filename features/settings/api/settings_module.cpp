/*
 * Gives the locator a recipe for the settings page's controller and pairs the page with that
 * controller under its route.
 */
#include "features/settings/api/settings_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/root/app_controller.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "features/settings/api/routes.h"
#include "features/settings/presentation/settings_controller.h"
#include "features/settings/presentation/settings_page.h"

namespace zendor::settings {

void registerServices(ServiceLocator& locator)
{
    // The application controller is held, not referenced: it is a factory's, made per lookup.
    locator.registerFactory<SettingsController>([](ServiceLocator& services) {
        // The preferences go in by reference and so have to outlive the controller, while the
        // shared pointer keeps the application controller alive as long as this one.
        return std::make_shared<SettingsController>(services.getShared<AppPreferences>(),
                                                    services.get<AppController>());
    });
}

void addRoutes(RouteTable& table)
{
    table.page<SettingsPage, SettingsController>(routes::settings);
}

} // namespace zendor::settings
