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
// sends the kinds as an event whenever they change. `listeningChanged` hears each start and
// end of listening, so a platform that must poll polls only while someone listens.
class ConnectivityPlugin {
public:
    ConnectivityPlugin(ZendorPluginRegistrarRef registrar, ConnectionKindsSource source,
                       std::function<void(bool listening)> listeningChanged = {});
    // The platform calls this on the UI thread when the network may have changed.
    void onSystemChange();
    bool listening() const { return listening_; }

private:
    void handle(const std::string& method, MethodResult result);
    void setListening(bool listening);

    ConnectionKindsSource source_;
    std::function<void(bool)> listeningChanged_;
    MethodChannel& channel_;
    ConnectionKinds lastSent_;
    bool listening_ = false;
};

} // namespace zendor
