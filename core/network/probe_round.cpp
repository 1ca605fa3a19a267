#include "core/network/probe_round.h"

#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>

namespace zendor {
namespace {

// On a busy thread the time-out's event can come before the socket's: a connection the system
// has made counts. Its signal stays quiet here, the caller answers.
bool connectedAlready(QTcpSocket& socket)
{
    const QSignalBlocker quiet(socket);
    return socket.waitForConnected(0);
}

} // namespace

ProbeRound::ProbeRound(const QList<QHostAddress>& addresses, quint16 port, std::chrono::milliseconds timeout,
                       QObject* parent)
    : QObject(parent), pending_(static_cast<int>(addresses.size()))
{
    if (addresses.isEmpty()) {
        decided_ = true;
        return;
    }
    for (const QHostAddress& address : addresses)
        start(address, port, timeout);
}

void ProbeRound::start(const QHostAddress& address, quint16 port, std::chrono::milliseconds timeout)
{
    auto* socket = new QTcpSocket(this);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, socket] { finishProbe(socket, connectedAlready(*socket)); });
    connect(socket, &QTcpSocket::connected, this, [this, socket] { finishProbe(socket, true); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { finishProbe(socket, false); });
    // Deferred so that no answer can arrive before the caller awaits; the time-out counts from
    // the connect, not from a wait of a busy thread before it.
    QTimer::singleShot(0, socket, [socket, timer, address, port, timeout] {
        if (timeout.count() > 0)
            timer->start(timeout);
        socket->connectToHost(address, port);
    });
}

void ProbeRound::finishProbe(QTcpSocket* socket, bool connected)
{
    if (socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    socket->abort();
    socket->deleteLater();
    --pending_;
    if (decided_)
        return;
    if (connected || pending_ == 0) {
        decided_ = true;
        result_ = connected;
        emit decided();
    }
}

} // namespace zendor

#include "moc_probe_round.cpp"
