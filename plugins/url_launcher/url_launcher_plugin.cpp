/*
 * Answers canLaunch and launch on the URL channel, with the link policy deciding what may reach
 * the platform's opener.
 */
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "plugins/plugins.h"
#include "plugins/url_launcher/url_policy.h"

namespace zendor {

void registerUrlLauncher(ZendorPluginRegistrarRef registrar, SystemUrlOpener opener)
{
    registerMethodChannel(
        registrar, channels::kUrlLauncher,
        [opener = std::move(opener)](const std::string& method, const PluginJson& args, MethodResult result) {
            const std::string url = textArgument(args, "url");
            if (method == "canLaunch") {
                // Answers from the policy alone: true does not mean that the system has a handler
                // for the link.
                result.success(isLaunchableUrl(url));
            } else if (method == "launch") {
                // Checked again because launch can come without a canLaunch before it, and the
                // opener itself does not filter.
                if (!isLaunchableUrl(url))
                    result.error("invalidUrl", "Only http, https, mailto and tel links can be opened.");
                else if (!opener(url))
                    result.error("launchFailed", "The system could not open the link.");
                else
                    result.success(true);
            } else {
                result.notImplemented(method);
            }
        });
}

} // namespace zendor
