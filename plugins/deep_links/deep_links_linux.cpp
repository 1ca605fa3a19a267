// A later launch hands its link to the running instance over a local socket and then ends;
// the running instance owns the socket's name.
#include "plugins/deep_links/deep_links_linux.h"

#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/plugins.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

namespace zendor {

namespace {

constexpr int kHandOverTimeoutMs = 1000;
constexpr qint64 kLongestMessage = 64 * 1024;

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

// Only a name nobody answers on may be removed: a refused connection means the file
// outlived its server.
bool isStale(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(kHandOverTimeoutMs))
        return false;
    return socket.error() == QLocalSocket::ConnectionRefusedError;
}

void readMessages(QLocalSocket& socket, const std::function<void(const std::string&)>& onLink,
                  const std::function<void()>& onActivate)
{
    while (socket.canReadLine()) {
        const std::string message = socket.readLine().trimmed().toStdString();
        if (message.empty())
            onActivate();
        else
            onLink(message);
    }
    if (socket.bytesAvailable() > kLongestMessage)
        socket.abort();
}

void bringWindowsForward()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            window->raise();
            window->requestActivate();
        }
    }
}

struct DeepLinksHost {
    std::unique_ptr<DeepLinksPlugin> plugin;
    std::unique_ptr<QLocalServer> server;
};

void quitSoon()
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace

QString deepLinkSocketPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/zendor-deep-links");
}

bool handToRunningInstance(const QString& path, const std::optional<std::string>& link)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kHandOverTimeoutMs))
        return false;
    socket.write(QByteArray::fromStdString(link.value_or(std::string())) + '\n');
    const bool written = socket.waitForBytesWritten(kHandOverTimeoutMs);
    socket.disconnectFromServer();
    return written;
}

std::unique_ptr<QLocalServer> listenForLaterLaunches(const QString& path,
                                                     std::function<void(const std::string& link)> onLink,
                                                     std::function<void()> onActivate)
{
    // No socket options: with them Qt binds elsewhere and renames over the name, replacing a
    // live socket. Bound in place, a name in use fails; the runtime folder is the user's alone.
    auto server = std::make_unique<QLocalServer>();
    if (!server->listen(path)) {
        if (server->serverError() != QAbstractSocket::AddressInUseError || !isStale(path))
            return nullptr;
        QLocalServer::removeServer(path);
        if (!server->listen(path))
            return nullptr;
    }
    QLocalServer* const listening = server.get();
    QObject::connect(listening, &QLocalServer::newConnection, listening,
                     [listening, onLink = std::move(onLink), onActivate = std::move(onActivate)] {
                         while (QLocalSocket* socket = listening->nextPendingConnection()) {
                             const auto read = [socket, onLink, onActivate] {
                                 readMessages(*socket, onLink, onActivate);
                             };
                             QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
                             QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, read] {
                                 read();
                                 socket->deleteLater();
                             });
                             read();
                         }
                     });
    return server;
}

void DeepLinksPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    const QString path = deepLinkSocketPath();
    const std::optional<std::string> link = findDeepLink(processArguments());
    // One instance receives the links: a later launch hands over what it has and ends.
    if (handToRunningInstance(path, link)) {
        quitSoon();
        return;
    }
    auto& host = ownByRegistrar(registrar, std::make_unique<DeepLinksHost>());
    host.plugin = std::make_unique<DeepLinksPlugin>(registrar, link);
    DeepLinksPlugin* plugin = host.plugin.get();
    host.server = listenForLaterLaunches(
        path, [plugin](const std::string& later) { plugin->onLinkReceived(later); }, bringWindowsForward);
    if (host.server)
        return;
    // An instance that started at the same moment holds the socket now.
    if (handToRunningInstance(path, link))
        quitSoon();
    else
        qWarning("Deep links: %s cannot be listened on; later links will not reach this instance", qPrintable(path));
}

} // namespace zendor
