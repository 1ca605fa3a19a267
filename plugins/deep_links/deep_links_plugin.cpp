/*
 * Finds links of the application's scheme and delivers them over the deep links channel. The link
 * given at construction is answered on request, while those passed to onLinkReceived go out as
 * events or queue in waiting_ until "listen" drains it.
 */
#include "plugins/deep_links/deep_links_plugin.h"

#include "plugins/plugins.h"

#include <algorithm>
#include <cctype>

namespace zendor {

std::optional<std::string> findDeepLink(const std::vector<std::string>& arguments)
{
    const std::string prefix = std::string(kDeepLinkScheme) + ":";
    for (const auto& argument : arguments) {
        // A bare "zendor:" is skipped, as something must follow the colon; the check also keeps
        // std::equal within the argument. Case is ignored, so "ZENDOR:x" matches and is returned
        // as written.
        if (argument.size() <= prefix.size())
            continue;
        const bool matches = std::equal(prefix.begin(), prefix.end(), argument.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (matches)
            return argument;
    }
    return std::nullopt;
}

DeepLinksPlugin::DeepLinksPlugin(ZendorPluginRegistrarRef registrar, std::optional<std::string> initialLink)
    : initialLink_(std::move(initialLink)),
      channel_(registerMethodChannel(registrar, channels::kDeepLinks,
                                     [this](const std::string& method, const PluginJson&, MethodResult result) {
                                         handle(method, std::move(result));
                                     }))
{
}

void DeepLinksPlugin::handle(const std::string& method, MethodResult result)
{
    if (method == "getInitialLink") {
        // The link is kept, so each call gets the same answer.
        result.success(initialLink_ ? PluginJson(*initialLink_) : PluginJson(nullptr));
    } else if (method == "listen") {
        listening_ = true;
        result.success();
        // The queue is emptied before the first event is sent, so a second "listen" does not
        // repeat these links.
        for (const auto& link : std::exchange(waiting_, {}))
            channel_.sendEvent(link);
    } else if (method == "cancel") {
        listening_ = false;
        result.success();
    } else {
        result.notImplemented(method);
    }
}

void DeepLinksPlugin::onLinkReceived(const std::string& link)
{
    // Text that does not pass the launch arguments' test is dropped silently.
    if (!findDeepLink({link}))
        return;
    if (listening_)
        channel_.sendEvent(link);
    else
        waiting_.push_back(link);
}

} // namespace zendor
