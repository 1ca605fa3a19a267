#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zendor {

class WidgetClock;
class WidgetTimer;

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
    // While someone listens and the site answered, a check also runs this long after the last
    // one ended, so a connection lost while nothing is sent still shows; the site hears from
    // an idle window once a minute at most. Zero: none.
    std::chrono::milliseconds onlineRecheck = std::chrono::minutes(1);
    // While someone listens and it did not: the first re-check this long after, each next one
    // twice as late, up to the online re-check. Zero: none.
    std::chrono::milliseconds offlineRecheck = std::chrono::seconds(5);
    // A failed request checks at once, or this long after the last check ended when that is later.
    std::chrono::milliseconds failureSpacing = std::chrono::seconds(2);

    static ReachabilitySettings from(const AppSettings& settings);
};

// Keeps the online flag from a real web request and publishes it to its listeners.
// Only one check runs at a time; a request for a check while one runs is dropped.
// Checks run only as often as the user could tell: after the connection gate found no
// connection (or found one while offline), on the operating system's network changes
// (through the pages' wrappers), and while someone listens a re-check, backing off while
// offline. Nothing runs by itself while no one listens.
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
    ConnectivityService(ReachabilitySettings settings, WidgetClock& clock, QObject* parent = nullptr);
    ~ConnectivityService() override;

    // The one service of the process, made from the installed settings on first use.
    static ConnectivityService& instance();

    bool isOnline() const { return isOnline_; }
    bool isChecking() const { return isChecking_; }
    int listenerCount() const { return listenerCount_; }

    [[nodiscard]] Subscription listen(std::function<void(ConnectionStatus)> listener);

    // Starts a check without waiting for it; it never fails.
    void refreshConnectionStatus();
    // An answer of the connection gate: one that differs from the flag asks for a check soon.
    void gateAnswered(bool connected);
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
    void scheduleRecheck();
    // Keeps whichever of the pending check and this one comes first.
    void checkIn(std::chrono::milliseconds delay);
    void listenerLeft();

    const ReachabilitySettings settings_;
    WidgetClock& clock_;
    QList<QSslCertificate> trustedRoots_;
    QNetworkAccessManager* manager_;
    std::unique_ptr<WidgetTimer> nextCheck_;
    std::chrono::milliseconds nextCheckDue_{};
    std::optional<std::chrono::milliseconds> lastCheckEnded_;
    std::chrono::milliseconds offlineDelay_{};
    bool watchingOperatingSystem_ = false;
    bool isOnline_ = true;
    bool isChecking_ = false;
    int listenerCount_ = 0;
    QCoro::Task<> running_;
};

} // namespace zendor

Q_DECLARE_METATYPE(zendor::ConnectionStatus)
