/*
 * Answers the connectivity channel from a source function that is asked anew for each reading.
 * Method calls arrive in handle, which also switches listening on and off; system notices arrive
 * in onSystemChange, which takes a fresh reading and sends it only if it differs from lastSent_.
 */
#include "plugins/connectivity/connectivity_plugin.h"

#include "plugins/plugins.h"

namespace zendor {

ConnectivityPlugin::ConnectivityPlugin(ZendorPluginRegistrarRef registrar, ConnectionKindsSource source,
                                       std::function<void(bool)> listeningChanged)
    : source_(std::move(source)),
      listeningChanged_(std::move(listeningChanged)),
      channel_(registerMethodChannel(registrar, channels::kConnectivity,
                                     [this](const std::string& method, const PluginJson&, MethodResult result) {
                                         handle(method, std::move(result));
                                     }))
{
}

void ConnectivityPlugin::handle(const std::string& method, MethodResult result)
{
    if (method == "check") {
        result.success(source_());
    } else if (method == "listen") {
        // This reading is only the baseline for later comparisons and is not sent; "check" gives
        // the present state.
        lastSent_ = source_();
        setListening(true);
        result.success();
    } else if (method == "cancel") {
        setListening(false);
        result.success();
    } else {
        result.notImplemented(method);
    }
}

void ConnectivityPlugin::setListening(bool listening)
{
    // A repeated "listen" or "cancel" ends here, so listeningChanged_ hears transitions only.
    if (listening == listening_)
        return;
    listening_ = listening;
    if (listeningChanged_)
        listeningChanged_(listening);
}

void ConnectivityPlugin::onSystemChange()
{
    if (!listening_)
        return;
    ConnectionKinds current = source_();
    // Order counts: {"wifi", "vpn"} turning into {"vpn", "wifi"} is sent as a change.
    if (current == lastSent_)
        return;
    lastSent_ = std::move(current);
    channel_.sendEvent(lastSent_);
}

} // namespace zendor
