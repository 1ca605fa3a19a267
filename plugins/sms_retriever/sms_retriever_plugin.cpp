// There is no SMS on the desktop: every call answers with an error, which the
// verify page treats as "type the code yourself".
#include "engine/client/method_channel.h"
#include "plugins/plugins.h"

namespace zendor {

void SmsRetrieverPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerMethodChannel(registrar, channels::kSmsRetriever,
                          [](const std::string&, const PluginJson&, MethodResult result) {
                              result.error("unavailable", "SMS code retrieval is not available on the desktop.");
                          });
}

} // namespace zendor
