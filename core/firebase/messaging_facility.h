#pragma once

#include "core/base/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace zendor {

// The notification part of a push message.
struct RemoteNotification {
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> androidImageUrl; // the Android part's "imageUrl"
};

struct RemoteMessage {
    std::optional<QString> messageId;
    std::optional<QString> collapseKey;
    std::optional<QString> senderId;
    Json data = Json::object(); // the message's data keys
    std::optional<RemoteNotification> notification;
};

struct NotificationPresentation {
    bool alert = false;
    bool badge = false;
    bool sound = false;
};

struct NotificationPermissionRequest {
    bool alert = false;
    bool badge = false;
    bool sound = false;
    bool announcement = false;
    bool carPlay = false;
    bool criticalAlert = false;
    bool provisional = false;
};

// A top-level function, so that the platform can run it without any screen.
using BackgroundMessageHandler = QCoro::Task<> (*)(RemoteMessage message);

// The platform's push messaging as the application uses it. Streams are
// signals; every operation may fail, and its callers let the failure reach
// the guarded zone.
class MessagingFacility : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<> setBackgroundMessageHandler(BackgroundMessageHandler handler) = 0;
    virtual QCoro::Task<> setForegroundNotificationPresentation(NotificationPresentation presentation) = 0;
    virtual QCoro::Task<> requestPermission(NotificationPermissionRequest request) = 0;
    // The message whose notification launched the application, if any.
    virtual QCoro::Task<std::optional<RemoteMessage>> getInitialMessage() = 0;
    virtual QCoro::Task<std::optional<QString>> getToken() = 0;
    virtual QCoro::Task<> deleteToken() = 0;

signals:
    void messageReceived(const zendor::RemoteMessage& message); // in the foreground
    void messageOpenedApp(const zendor::RemoteMessage& message); // its notification was tapped
    void tokenRefreshed(const QString& token);
};

// The analytics collection switch.
class AnalyticsFacility {
public:
    virtual ~AnalyticsFacility() = default;
    virtual QCoro::Task<> setAnalyticsCollectionEnabled(bool enabled) = 0;
};

} // namespace zendor
