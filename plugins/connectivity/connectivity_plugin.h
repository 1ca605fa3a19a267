#pragma once

#include "engine/client/method_channel.h"

#include <functional>
#include <string>
#include <vector>

namespace zendor {

// The kinds of the connections that are up: "wifi", "ethernet", "mobile",
// "vpn", "other", or just "none".
using ConnectionKinds = std::vector<std::string>;
using ConnectionKindsSource = std::function<ConnectionKinds()>;

// Answers "check" with the current kinds; between "listen" and "cancel" it
// sends the kinds as an event whenever they change.
class ConnectivityPlugin {
public:
    ConnectivityPlugin(ZendorPluginRegistrarRef registrar, ConnectionKindsSource source);
    // The platform calls this on the UI thread when the network may have changed.
    void onSystemChange();
    bool listening() const { return listening_; }

private:
    void handle(const std::string& method, MethodResult result);

    ConnectionKindsSource source_;
    MethodChannel& channel_;
    ConnectionKinds lastSent_;
    bool listening_ = false;
};

} // namespace zendor
