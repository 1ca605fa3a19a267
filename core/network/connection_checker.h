#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace zendor {

struct AppSettings;

struct ConnectionCheckerSettings {
    // Probed at once, in order; the first that accepts a TCP connection decides.
    QList<QHostAddress> addresses;
    quint16 port = 53;
    // Each probe gives up after this, so an address that never answers cannot hold the
    // gate for minutes. Zero leaves it to the operating system's connect time-out.
    std::chrono::milliseconds probeTimeout = std::chrono::seconds(10);

    static ConnectionCheckerSettings from(const AppSettings& settings);
};

// Tells whether the device reaches the network by opening TCP connections to a few
// well-known addresses. Never fails: a probe that cannot connect counts as false.
class ConnectionChecker : public QObject {
    Q_OBJECT
public:
    // `afterAnswer` gets each answer of hasConnection (for the reachability re-check).
    ConnectionChecker(ConnectionCheckerSettings settings, std::function<void(bool connected)> afterAnswer = {},
                      QObject* parent = nullptr);

    QCoro::Task<bool> hasConnection();
    QCoro::Task<bool> probeAddress(QHostAddress address);

private:
    QCoro::Task<bool> probe(QList<QHostAddress> addresses);

    const ConnectionCheckerSettings settings_;
    const std::function<void(bool connected)> afterAnswer_;
};

} // namespace zendor
