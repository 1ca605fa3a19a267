#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace zendor {

class ApiClient;
class AppPreferences;

// Empty members look the services up in the process's locator at every call;
// the desktop offers no device identifier.
struct PushTokenServiceOptions {
    std::function<std::shared_ptr<ApiClient>()> apiClient;
    std::function<std::shared_ptr<AppPreferences>()> preferences;
    std::function<QString()> deviceId;
};

// Reports the device's push token to the backend.
class PushTokenService {
public:
    explicit PushTokenService(PushTokenServiceOptions options = {});

    static PushTokenService& instance();

    static constexpr const char* path = "accounts/fcm-token-refresh/";

    // True when the backend took the token with 200, 201 or 202. Any other
    // answer or a failure is remembered as "firebaseTokenSendError", so the
    // next start sends the token again.
    QCoro::Task<bool> sendPushToken(QString token);

private:
    const PushTokenServiceOptions options_;
};

// Sends the token without anyone waiting for the answer.
void reportPushTokenWithoutWaiting(const QString& token);

} // namespace zendor
