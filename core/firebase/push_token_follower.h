#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zendor {

class AppPreferences;
class MessagingFacility;

using TokenRefreshAction = std::function<void(const QString& token)>;

struct PushTokenFollowerOptions {
    std::shared_ptr<MessagingFacility> messaging;
    // Looked up at each use; the process's locator when empty.
    std::function<std::shared_ptr<AppPreferences>()> preferences;
    TokenRefreshAction onTokenRefresh;
};

// Follows the device's push token for PushTokenListener: keeps the first
// token, stores and reports refreshed ones once the first-run tutorial is
// over, and resends the token when the last report failed. Log lines name
// the events, never the token.
class PushTokenFollower : public QObject {
    Q_OBJECT
public:
    explicit PushTokenFollower(PushTokenFollowerOptions options, QObject* parent = nullptr);

    // Asks for the current token, subscribes to refreshes and runs the resend
    // check; facility failures reach the guarded zone.
    void start();

private:
    QCoro::Task<> receiveCurrentToken();
    QCoro::Task<> resendAfterFailedReport();
    void onReceivedToken(const std::optional<QString>& token);
    void onRefreshedToken(const QString& token);

    const PushTokenFollowerOptions options_;
    bool started_ = false;
};

} // namespace zendor
