/*
 * Backs the share channel with Qt's clipboard. Without a clipboard the writer returns false, which
 * the shared handler answers with clipboardUnavailable.
 */
#include "plugins/plugins.h"
#include "plugins/share/share_plugin.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zendor {

void SharePluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerShare(registrar, [](const std::string& text) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->setText(QString::fromStdString(text));
        return true;
    });
}

} // namespace zendor
