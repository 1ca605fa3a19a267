/*
 * Opens links with Qt's desktop services; strict parsing leaves a malformed URL invalid instead of
 * repairing it.
 */
#include "plugins/plugins.h"
#include "plugins/url_launcher/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace zendor {

void UrlLauncherPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerUrlLauncher(registrar, [](const std::string& url) {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    });
}

} // namespace zendor
