/*
 * Reports the kinds of network connection on Linux and tells the connectivity plugin when they may
 * have changed. Registration picks one of two sources of change: Qt's network information backend
 * if one loads, or else a timer that runs only while someone listens. Both merely trigger
 * onSystemChange, and currentKinds supplies the kinds by reading the interfaces afresh.
 */
#include "plugins/connectivity/connectivity_plugin.h"
#include "plugins/plugins.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace zendor {

namespace {

ConnectionKinds currentKinds()
{
    ConnectionKinds kinds;
    const auto add = [&kinds](const char* kind) {
        // Each kind is listed once: two Ethernet cards and one Wi-Fi card give two entries, in the
        // order the interfaces are found.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.emplace_back(kind);
    };
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // An interface counts only if it is up, running, not loopback and has an address, so a
        // port without an address is left out.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack) || interface.addressEntries().isEmpty())
            continue;
        switch (interface.type()) {
        case QNetworkInterface::Ethernet:
            add("ethernet");
            break;
        case QNetworkInterface::Wifi:
            add("wifi");
            break;
        case QNetworkInterface::Phonet:
        case QNetworkInterface::Ieee802154:
        case QNetworkInterface::SixLoWPAN:
            add("mobile");
            break;
        case QNetworkInterface::Ppp:
        case QNetworkInterface::Virtual:
            add("vpn");
            break;
        default:
            add("other");
            break;
        }
    }
    // The result is never empty: no usable interface gives the single entry "none".
    if (kinds.empty())
        kinds.emplace_back("none");
    return kinds;
}

// The system's change notices where a backend exists, else a poll while someone listens.
struct ConnectivityWatcher {
    // Members are destroyed in reverse order, so timer and context go before the plugin that their
    // handlers reach by raw pointer.
    std::unique_ptr<ConnectivityPlugin> plugin;
    // Ends the connections before the plugin goes.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    std::unique_ptr<QTimer> poll;
};

} // namespace

void ConnectivityPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    auto& watcher = ownByRegistrar(registrar, std::make_unique<ConnectivityWatcher>());
    const bool systemNotices = QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance();
    if (!systemNotices)
        watcher.poll = std::make_unique<QTimer>();
    // Null when the system sends notices; the listening callback then does nothing.
    QTimer* poll = watcher.poll.get();
    watcher.plugin = std::make_unique<ConnectivityPlugin>(registrar, &currentKinds, [poll](bool listening) {
        if (!poll)
            return;
        if (listening)
            poll->start();
        else
            poll->stop();
    });
    ConnectivityPlugin* plugin = watcher.plugin.get();
    if (systemNotices) {
        QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged,
                         watcher.context.get(), [plugin] { plugin->onSystemChange(); });
        QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::transportMediumChanged,
                         watcher.context.get(), [plugin] { plugin->onSystemChange(); });
        return;
    }
    // In milliseconds, so a change is noticed within about two seconds. The timer is not started
    // here but by the listening callback.
    watcher.poll->setInterval(2000);
    QObject::connect(watcher.poll.get(), &QTimer::timeout, watcher.context.get(),
                     [plugin] { plugin->onSystemChange(); });
}

} // namespace zendor
