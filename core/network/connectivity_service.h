#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QTimer;

namespace zendor {

struct ConnectionStatus {
    bool isConnected = true;
    friend bool operator==(const ConnectionStatus&, const ConnectionStatus&) = default;
};

struct AppSettings;

struct ReachabilitySettings {
    // A page that answers 200 over HTTPS whenever the internet is reachable.
    QUrl reachabilityUrl;
    // One more trusted root for tests and the local run, added to the system's. Empty: none.
    QString trustedCaFile;
    std::chrono::milliseconds attemptTimeout = std::chrono::seconds(15);
    // While someone listens, a check also runs this long after the last one ended, so a
    // connection lost while nothing is sent still shows. Zero: checks only when asked.
    std::chrono::milliseconds idleRecheck{0};

    static ReachabilitySettings from(const AppSettings& settings);
};

// Keeps the online flag from a real web request and publishes it to its listeners.
// Only one check runs at a time; a request for a check while one runs is dropped.
// Checks are asked for by the connection gate's answers, the operating system's network
// changes (through the pages' wrappers) and, while someone listens, the idle re-check.
class ConnectivityService : public QObject {
    Q_OBJECT
public:
    // Counts as a listener of the status stream while it lives.
    class Subscription {
    public:
        Subscription(Subscription&&) noexcept;
        Subscription& operator=(Subscription&&) = delete;
        ~Subscription();

    private:
        friend class ConnectivityService;
        Subscription(ConnectivityService* service, QMetaObject::Connection connection);

        QPointer<ConnectivityService> service_;
        QMetaObject::Connection connection_;
    };

    explicit ConnectivityService(ReachabilitySettings settings, QObject* parent = nullptr);

    // The one service of the process, made from the installed settings on first use.
    static ConnectivityService& instance();

    bool isOnline() const { return isOnline_; }
    bool isChecking() const { return isChecking_; }
    int listenerCount() const { return listenerCount_; }

    [[nodiscard]] Subscription listen(std::function<void(ConnectionStatus)> listener);

    // Starts a check without waiting for it; it never fails.
    void refreshConnectionStatus();
    QCoro::Task<bool> checkReachability(int attempts = 2);

signals:
    void statusChanged(zendor::ConnectionStatus status);
    // The operating system reported a change of its network connections.
    void connectivityChanged();
    // A check ended (for observers that need to know; the status stream stays gated).
    void checkFinished();

private:
    QCoro::Task<> runCheck();
    QCoro::Task<bool> reachOnce();
    void watchOperatingSystem();
    void startIdleRecheck();

    const ReachabilitySettings settings_;
    QList<QSslCertificate> trustedRoots_;
    QNetworkAccessManager* manager_;
    QTimer* idleRecheck_ = nullptr;
    bool isOnline_ = true;
    bool isChecking_ = false;
    int listenerCount_ = 0;
    QCoro::Task<> running_;
};

} // namespace zendor

Q_DECLARE_METATYPE(zendor::ConnectionStatus)
