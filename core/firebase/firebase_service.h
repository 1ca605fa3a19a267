#pragma once

#include "core/firebase/messaging_facility.h"
#include "core/firebase/notification_model.h"
#include "core/storage/logout.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace zendor {

class NotificationUtil;

// Empty members take the desktop's facilities and the process's NotificationUtil.
struct FirebaseServiceOptions {
    std::shared_ptr<MessagingFacility> messaging;
    std::shared_ptr<AnalyticsFacility> analytics;
    NotificationUtil* notifications = nullptr;
};

// Push messaging: sets up message handling and turns each message into a
// local notification.
class FirebaseService : public QObject, public PushTokenRenewal {
    Q_OBJECT
public:
    explicit FirebaseService(FirebaseServiceOptions options = {}, QObject* parent = nullptr);

    // The process's instance, created on first use.
    static const std::shared_ptr<FirebaseService>& shared();
    static FirebaseService& instance() { return *shared(); }

    // Failures of the facility are not caught: they reach the guarded zone.
    QCoro::Task<> initPushMessaging();
    // Shows the model without waiting for the notification; an empty model shows nothing.
    void showPushMessage(const NotificationModel& model);
    // Deletes the device's token, then asks for one again, which issues a new one.
    QCoro::Task<> deletePushToken() override;

    const std::shared_ptr<MessagingFacility>& messaging() const { return messaging_; }

    // The message's data when it has any; else its notification part as a
    // map; else an empty map.
    static Json contentOf(const RemoteMessage& message);

private:
    void showMessage(const RemoteMessage& message);
    NotificationUtil& notifications() const;

    const std::shared_ptr<MessagingFacility> messaging_;
    const std::shared_ptr<AnalyticsFacility> analytics_;
    NotificationUtil* const notifications_;
    bool listening_ = false;
};

// Registered as the handler of messages that arrive in the background.
QCoro::Task<> firebaseMessagingBackgroundHandler(RemoteMessage message);
// The registrations that handler runs before it shows a message, handed in from above by the
// wiring that knows the composition root.
void setBackgroundRegistrations(std::function<QCoro::Task<>()> registrations);

// Only data-only messages with an id, a collapse key or a sender are handled in the background.
bool isBackgroundDataMessage(const RemoteMessage& message);

// What the background entry point runs before it shows the message.
struct BackgroundMessageSteps {
    std::function<QCoro::Task<>()> initializeFirebase;
    std::function<QCoro::Task<>()> registerDependencies; // a failure is ignored
    FirebaseService* service = nullptr;
};
QCoro::Task<> handleBackgroundMessage(RemoteMessage message, BackgroundMessageSteps steps);

} // namespace zendor
