// Desktop systems grant what the application asks for without a prompt.
#include "engine/client/method_channel.h"
#include "plugins/plugins.h"

namespace zendor {

// Both methods share one answer, built from the names in the call without asking the system.
void PermissionsPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerMethodChannel(
        registrar, channels::kPermissions, [](const std::string& method, const PluginJson& args, MethodResult result) {
            if (method != "checkPermissionStatus" && method != "requestPermissions") {
                result.notImplemented(method);
                return;
            }
            // Arguments that are no object, or lack the key, become null and so fail the array
            // check below.
            const PluginJson permissions =
                args.is_object() ? args.value("permissions", PluginJson(nullptr)) : PluginJson(nullptr);
            if (!permissions.is_array()) {
                result.error("invalidArgs", "Expected {\"permissions\": [name, ...]}.");
                return;
            }
            // Made an object at once, so an empty list answers {} and not null.
            PluginJson statuses = PluginJson::object();
            for (const auto& permission : permissions) {
                // Entries that are not strings are skipped and repeated names share one key:
                // ["camera", 5, "camera"] gives {"camera": "granted"}.
                if (permission.is_string())
                    statuses[permission.get<std::string>()] = "granted";
            }
            result.success(statuses);
        });
}

} // namespace zendor
