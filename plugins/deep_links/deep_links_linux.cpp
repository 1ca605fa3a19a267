// A later launch hands its link to the running instance over a local socket and then ends;
// the running instance owns the socket's name. Each message is its length (four bytes,
// big-endian) and then its bytes, so a link arrives whole whatever bytes it holds, and a length
// beyond the cap is refused before any of it is read.
#include "plugins/deep_links/deep_links_linux.h"

#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/plugins.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <QtEndian>

namespace zendor {

namespace {

constexpr int kHandOverTimeoutMs = 1000;
constexpr qint64 kLengthSize = sizeof(quint32);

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

// Takes every whole message the socket holds and leaves a partial one for later.
void readMessages(QLocalSocket& socket, const std::function<void(const std::string&)>& onLink,
                  const std::function<void()>& onActivate)
{
    while (socket.bytesAvailable() >= kLengthSize) {
        uchar lengthBytes[kLengthSize];
        socket.peek(reinterpret_cast<char*>(lengthBytes), kLengthSize);
        const quint32 length = qFromBigEndian<quint32>(lengthBytes);
        if (length > kLongestDeepLink) {
            qWarning("Deep links: a later launch announced %u bytes, more than the %zu a link may have; refused",
                     length, kLongestDeepLink);
            socket.abort();
            return;
        }
        if (socket.bytesAvailable() < kLengthSize + length)
            return;
        socket.skip(kLengthSize);
        const std::string message = socket.read(length).toStdString();
        if (message.empty())
            onActivate();
        else
            onLink(message);
    }
}

void readUntilHungUp(QLocalSocket& socket, const std::function<void(const std::string&)>& onLink,
                     const std::function<void()>& onActivate)
{
    readMessages(socket, onLink, onActivate);
    if (socket.bytesAvailable() > 0)
        qWarning("Deep links: a later launch hung up in the middle of its message; it is dropped");
}

// The link this launch was given, if a running instance may be handed it.
std::optional<std::string> launchLink()
{
    std::optional<std::string> link = findDeepLink(processArguments());
    if (link && link->size() > kLongestDeepLink) {
        qWarning("Deep links: the launch's link of %zu bytes is longer than a link may be and is ignored",
                 link->size());
        return std::nullopt;
    }
    return link;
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
    return folder.isEmpty() ? QString() : deepLinkSocketPath(folder, QDir::homePath());
}

QString deepLinkSocketPath(const QString& runtimeFolder, const QString& home)
{
    const QString canonical = QFileInfo(home).canonicalFilePath();
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? home : canonical), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return runtimeFolder + QStringLiteral("/zendor-deep-links-") + QString::fromLatin1(digest);
}

QByteArray handOverMessage(const std::string& link)
{
    QByteArray message(kLengthSize, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(link.size()), message.data());
    return message + QByteArray::fromStdString(link);
}

bool handToRunningInstance(const QString& path, const std::optional<std::string>& link)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kHandOverTimeoutMs))
        return false;
    socket.write(handOverMessage(link.value_or(std::string())));
    const bool written = socket.waitForBytesWritten(kHandOverTimeoutMs);
    socket.disconnectFromServer();
    return written;
}

std::unique_ptr<QLocalServer> listenForLaterLaunches(const QString& path,
                                                     std::function<void(const std::string& link)> onLink,
                                                     std::function<void()> onActivate, HandOverLimits limits)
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
    const auto open = std::make_shared<int>(0);
    QObject::connect(
        listening, &QLocalServer::newConnection, listening,
        [listening, onLink = std::move(onLink), onActivate = std::move(onActivate), limits, open] {
            while (QLocalSocket* socket = listening->nextPendingConnection()) {
                if (*open >= limits.mostOpen) {
                    qWarning("Deep links: %d later launches are connected already; one more is closed", *open);
                    socket->abort();
                    socket->deleteLater();
                    continue;
                }
                ++*open;
                QObject::connect(socket, &QObject::destroyed, [open] { --*open; });
                QTimer::singleShot(limits.longestOpen, socket, [socket, limits] {
                    qWarning("Deep links: a later launch stayed connected past %lld ms; it is closed",
                             static_cast<long long>(limits.longestOpen.count()));
                    socket->abort();
                    socket->deleteLater();
                });
                // What a sender may make the instance hold: one whole message.
                socket->setReadBufferSize(kLengthSize + static_cast<qint64>(kLongestDeepLink));
                const auto read = [socket, onLink, onActivate] { readMessages(*socket, onLink, onActivate); };
                QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
                QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, onLink, onActivate] {
                    readUntilHungUp(*socket, onLink, onActivate);
                    socket->deleteLater();
                });
                read();
            }
        });
    return server;
}

namespace {

bool tookTheLaunch(const QString& path, const std::optional<std::string>& link)
{
    if (!handToRunningInstance(path, link))
        return false;
    qInfo("Deep links: this home's running instance at %s took the launch; this one ends", qPrintable(path));
    return true;
}

// One instance per home receives the links: a later launch hands over what it has and ends.
bool handedToRunningInstance(const QString& path, const std::optional<std::string>& link)
{
    if (!tookTheLaunch(path, link))
        return false;
    quitSoon();
    return true;
}

} // namespace

bool handLaunchToRunningInstance()
{
    return tookTheLaunch(deepLinkSocketPath(), launchLink());
}

void DeepLinksPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    const QString path = deepLinkSocketPath();
    const std::optional<std::string> link = launchLink();
    if (handedToRunningInstance(path, link))
        return;
    auto& host = ownByRegistrar(registrar, std::make_unique<DeepLinksHost>());
    host.plugin = std::make_unique<DeepLinksPlugin>(registrar, link);
    DeepLinksPlugin* plugin = host.plugin.get();
    host.server = listenForLaterLaunches(
        path, [plugin](const std::string& later) { plugin->onLinkReceived(later); }, bringWindowsForward);
    if (host.server) {
        qInfo("Deep links: later launches reach this instance at %s", qPrintable(path));
        return;
    }
    // An instance that started at the same moment holds the socket now.
    if (!handedToRunningInstance(path, link))
        qWarning("Deep links: %s cannot be listened on; later links will not reach this instance", qPrintable(path));
}

} // namespace zendor
