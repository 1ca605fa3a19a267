#pragma once

#include "engine/client/method_channel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zendor {

inline constexpr const char kDeepLinkScheme[] = "zendor";
// The longest link a later launch may hand to the running instance, in bytes.
inline constexpr std::size_t kLongestDeepLink = 64 * 1024;

// The first argument that is a link of the application's scheme.
std::optional<std::string> findDeepLink(const std::vector<std::string>& arguments);

// Answers "getInitialLink" with the link the process was launched with (or
// null); between "listen" and "cancel" later links arrive as events. Links
// that come before anyone listens wait for the listener.
class DeepLinksPlugin {
public:
    DeepLinksPlugin(ZendorPluginRegistrarRef registrar, std::optional<std::string> initialLink);
    // A link handed over by a later launch of the application.
    void onLinkReceived(const std::string& link);

private:
    void handle(const std::string& method, MethodResult result);

    std::optional<std::string> initialLink_;
    MethodChannel& channel_;
    std::vector<std::string> waiting_;
    bool listening_ = false;
};

} // namespace zendor
