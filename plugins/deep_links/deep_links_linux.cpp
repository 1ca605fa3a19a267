// A later launch hands its link to the running instance over a local socket
// and then ends; the running instance owns the socket's name.
#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <unistd.h>

namespace zendor {

namespace {

QString serverName()
{
    return QDir::tempPath() + "/zendor-deep-links-" + QString::number(::getuid());
}

std::vector<std::string> processArguments()
{
    QFile cmdline("/proc/self/cmdline");
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> parts = cmdline.readAll().split('\0');
    std::vector<std::string> arguments;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!parts[i].isEmpty())
            arguments.push_back(parts[i].toStdString());
    }
    return arguments;
}

bool handToRunningInstance(const std::string& link)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(QByteArray::fromStdString(link) + '\n');
    return socket.waitForBytesWritten(1000);
}

struct DeepLinksHost {
    std::unique_ptr<DeepLinksPlugin> plugin;
    std::unique_ptr<QLocalServer> server;
};

void listenForLaterLinks(DeepLinksHost& host)
{
    host.server = std::make_unique<QLocalServer>();
    host.server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!host.server->listen(serverName())) {
        // A name left behind by an instance that crashed.
        QLocalServer::removeServer(serverName());
        host.server->listen(serverName());
    }
    DeepLinksPlugin* plugin = host.plugin.get();
    QObject::connect(host.server.get(), &QLocalServer::newConnection, host.server.get(), [&host, plugin] {
        while (QLocalSocket* socket = host.server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, plugin] {
                while (socket->canReadLine())
                    plugin->onLinkReceived(socket->readLine().trimmed().toStdString());
            });
        }
    });
}

} // namespace

void DeepLinksPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    const std::optional<std::string> link = findDeepLink(processArguments());
    if (link && handToRunningInstance(*link)) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    auto& host = ownByRegistrar(registrar, std::make_unique<DeepLinksHost>());
    host.plugin = std::make_unique<DeepLinksPlugin>(registrar, link);
    listenForLaterLinks(host);
}

} // namespace zendor
