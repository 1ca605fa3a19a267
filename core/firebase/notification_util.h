#pragma once

#include "core/firebase/local_notifications_facility.h"
#include "core/firebase/notification_image_fetcher.h"
#include "core/firebase/notification_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace zendor {

// What a tap on a notification does; it receives the notification's payload.
using NotificationTapAction = std::function<void(const QString& payload)>;

struct ShowNotificationRequest {
    std::optional<QString> bannerImageUrl;
    std::optional<QString> body;
    NotificationTapAction onTap;
    std::optional<QString> payload;
    std::optional<QString> smallImageUrl;
    std::optional<QString> title;
};

// The process-wide stream of tapped notifications, fed by notificationTapBackground.
class NotificationTapStream : public QObject {
    Q_OBJECT
public:
    static NotificationTapStream& instance();

signals:
    void tapped(const zendor::NotificationResponse& response);
};

// The platform calls this for every tap, also when no screen exists.
void notificationTapBackground(const NotificationResponse& response);

// Empty members take the desktop's defaults.
struct NotificationUtilOptions {
    std::shared_ptr<LocalNotificationsFacility> facility;
    NotificationImageSettings images;
    // Ends the process after a launch from a notification was handled; by
    // default the event loop returns the code to the host, which exits with it.
    std::function<void(int exitCode)> endProcess;
    // The notification id, 0 to 99.
    std::function<int()> nextId;
};

// The application's one access to local notifications.
class NotificationUtil : public QObject {
    Q_OBJECT
public:
    explicit NotificationUtil(NotificationUtilOptions options, QObject* parent = nullptr);

    // The process's instance, over the desktop facility and the installed settings.
    static NotificationUtil& instance();

    QCoro::Task<> initLocalNotifications();
    QCoro::Task<> showNotification(ShowNotificationRequest request);
    QCoro::Task<QString> downloadImageAsBase64(QString url);
    // Opens the tapped notification's address and ends the process when the
    // application was launched by a tap on one.
    QCoro::Task<> handleNotificationLaunch();

    // The settings every notification is shown with (before its pictures).
    static NotificationDetails baseDetails();
    static NotificationInitializationSettings initializationSettings(ForegroundNotificationCallback onForeground);

signals:
    // Fed only by the older-iOS foreground callback.
    void modelReceived(const zendor::NotificationModel& model);

private:
    void runTapAction(const NotificationResponse& response) const;

    const std::shared_ptr<LocalNotificationsFacility> facility_;
    NotificationImageFetcher* images_;
    const std::function<void(int)> endProcess_;
    const std::function<int()> nextId_;
    // Each shown notification's own action; one without an action has none.
    QHash<int, NotificationTapAction> tapActions_;
    bool listening_ = false;
};

} // namespace zendor
