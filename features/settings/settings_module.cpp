/*
 * Connects the settings feature to the application. It registers a factory for the controller,
 * which draws on AppPreferences, and binds the settings route to the page together with that same
 * controller type.
 */
#include "features/settings/settings_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/storage/app_preferences.h"
#include "features/settings/presentation/settings_controller.h"
#include "features/settings/presentation/settings_page.h"
#include "features/settings/routes.h"

namespace zendor::settings {

void registerServices(ServiceLocator& locator)
{
    registerFactory<SettingsController>(locator, Using<AppPreferences>{});
}

void addRoutes(RouteTable& table)
{
    table.page<SettingsPage, SettingsController>(routes::settings);
}

} // namespace zendor::settings
