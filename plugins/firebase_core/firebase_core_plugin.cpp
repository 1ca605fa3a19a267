// The desktop has no native Firebase SDK: initialisation checks the options
// and answers with the default app, so the application's start-up can go on.
#include "engine/client/method_channel.h"
#include "plugins/plugins.h"

namespace zendor {

void FirebaseCorePluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerMethodChannel(
        registrar, channels::kFirebaseCore, [](const std::string& method, const PluginJson& args, MethodResult result) {
            if (method != "initializeCore") {
                result.notImplemented(method);
                return;
            }
            const PluginJson options =
                args.is_object() ? args.value("options", PluginJson(nullptr)) : PluginJson(nullptr);
            for (const char* required : {"apiKey", "appId", "messagingSenderId", "projectId"}) {
                if (textArgument(options, required).empty()) {
                    result.error("invalidOptions", std::string("Missing Firebase option ") + required);
                    return;
                }
            }
            result.success({{"name", "[DEFAULT]"}, {"options", options}});
        });
}

} // namespace zendor
