#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

#include <chrono>

class QTcpSocket;

namespace zendor {

// One round of concurrent TCP probes: decided by the first connect, or false once all
// failed. Each probe gives up after its own time-out. Connections are closed at once.
class ProbeRound : public QObject {
    Q_OBJECT
public:
    ProbeRound(const QList<QHostAddress>& addresses, quint16 port, std::chrono::milliseconds timeout, QObject* parent);

    bool isDecided() const { return decided_; }
    bool result() const { return result_; }

signals:
    void decided();

private:
    void start(const QHostAddress& address, quint16 port, std::chrono::milliseconds timeout);
    void finishProbe(QTcpSocket* socket, bool connected);

    int pending_;
    bool decided_ = false;
    bool result_ = false;
};

} // namespace zendor
