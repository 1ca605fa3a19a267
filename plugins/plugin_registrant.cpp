/*
 * Walks a fixed table of plugin names and registration functions, asks the engine for a registrar
 * under each name and passes it to the function beside that name.
 */
#include "plugins/plugin_registrant.h"

#include "plugins/plugins.h"

namespace zendor {

void RegisterPlugins(ZendorEngineRef engine)
{
    struct Entry {
        const char* name;
        void (*registerWith)(ZendorPluginRegistrarRef);
    };
    // The loop registers in table order. Declaring a plugin in plugins.h is not enough: without an
    // entry here this function leaves it out.
    static constexpr Entry kPlugins[] = {
        {"DeepLinksPlugin", &DeepLinksPluginRegisterWithRegistrar},
        {"ConnectivityPlugin", &ConnectivityPluginRegisterWithRegistrar},
        {"FileSelectorPlugin", &FileSelectorPluginRegisterWithRegistrar},
        {"FirebaseCorePlugin", &FirebaseCorePluginRegisterWithRegistrar},
        {"PermissionsPlugin", &PermissionsPluginRegisterWithRegistrar},
        {"SharePlugin", &SharePluginRegisterWithRegistrar},
        {"SmsRetrieverPlugin", &SmsRetrieverPluginRegisterWithRegistrar},
        {"SqlitePlugin", &SqlitePluginRegisterWithRegistrar},
        {"UrlLauncherPlugin", &UrlLauncherPluginRegisterWithRegistrar},
    };
    for (const Entry& plugin : kPlugins)
        plugin.registerWith(ZendorEngineGetPluginRegistrar(engine, plugin.name));
}

} // namespace zendor
