/*
 * Describes local notifications as plain data and declares the interface that shows them, with the
 * desktop's implementation of it. A caller initialises the facility once with icons, settings and
 * a tap handler, then passes a NotificationDetails with each notification. What was tapped comes
 * back as a NotificationResponse, either through the handler or, when the tap started the
 * application, through the launch details.
 */
#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/base/model/union.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace zendor {

enum class NotificationImportance { defaultImportance };
ZENDOR_ENUM(NotificationImportance, defaultImportance)
enum class NotificationPriority { defaultPriority };
ZENDOR_ENUM(NotificationPriority, defaultPriority)

namespace notification_style {
// Pictures are PNG bytes in base64.
struct bigPicture {
    QString picture;
    std::optional<QString> contentTitle;
    std::optional<QString> summary;
    bool hideExpandedLargeIcon = true;
    // Names every field above in declaration order; a new field belongs in this list too. The same
    // goes for the other ZENDOR_CASE and ZENDOR_RECORD lists here.
    ZENDOR_CASE(NotificationStyle, bigPicture, picture, contentTitle, summary, hideExpandedLargeIcon)
};
struct bigText {
    QString text;
    std::optional<QString> contentTitle;
    std::optional<QString> summary;
    ZENDOR_CASE(NotificationStyle, bigText, text, contentTitle, summary)
};
} // namespace notification_style
using NotificationStyle = model::Union<notification_style::bigText, notification_style::bigPicture>;

// How one notification is shown.
struct NotificationDetails {
    QString channelId;
    QString channelName;
    QString channelDescription;
    NotificationImportance importance = NotificationImportance::defaultImportance;
    NotificationPriority priority = NotificationPriority::defaultPriority;
    QString ticker;
    std::optional<QString> largeIcon; // base64 PNG
    // Starts as a text style with empty text, so the union holds a valid case even when the caller
    // sets none.
    NotificationStyle style = notification_style::bigText{};
    bool htmlFormatted = false; // title, body and summary are plain text
    quint32 color = 0;
    bool createChannel = true;
    ZENDOR_RECORD(NotificationDetails, channelId, channelName, channelDescription, importance, priority, ticker,
                  largeIcon, style, htmlFormatted, color, createChannel)
};

// The older-iOS callback for notifications received in the foreground.
using ForegroundNotificationCallback = std::function<void(int id, std::optional<QString> title,
                                                          std::optional<QString> body, std::optional<QString> payload)>;

// The `request` fields concern the permissions asked for, the `present` fields how a notification
// appears while the application is in the foreground. Provisional and critical are the only two
// that are off unless the caller turns them on.
struct DarwinNotificationSettings {
    bool requestAlert = true;
    bool requestSound = true;
    bool requestBadge = true;
    bool requestProvisional = false;
    bool requestCritical = false;
    bool presentAlert = true;
    bool presentSound = true;
    bool presentBadge = true;
    bool presentBanner = true;
    bool presentList = true;
    // Empty by default, so test it before calling: an empty std::function throws when called.
    ForegroundNotificationCallback onForegroundNotification; // iOS only
};

// iOS and macOS each have their own copy of the settings, so changing one leaves the other at its
// defaults.
struct NotificationInitializationSettings {
    QString androidSmallIcon;
    DarwinNotificationSettings ios;
    DarwinNotificationSettings macOS;
};

// What the facility reports for a tapped notification.
struct NotificationResponse {
    // Both fields can be absent, so a handler must check each before using it.
    std::optional<int> id;
    std::optional<QString> payload;
    ZENDOR_RECORD(NotificationResponse, id, payload)
};

// By default it says that no notification launched the application. The flag and the response are
// separate fields and nothing here ties them together, so check `response` even when the flag is
// true.
struct NotificationLaunchDetails {
    bool didNotificationLaunchApp = false;
    std::optional<NotificationResponse> response;
};

using NotificationTapHandler = void (*)(const NotificationResponse& response);

// The platform's local notifications as the application uses them.
class LocalNotificationsFacility {
public:
    virtual ~LocalNotificationsFacility() = default;

    // False on platforms that need no such permission.
    virtual bool asksForPostPermission() const = 0;
    virtual QCoro::Task<bool> requestPostPermission() = 0;
    // The handler is a plain function pointer and cannot capture anything. Whatever a tap needs to
    // know has to travel in the notification's id and payload.
    virtual QCoro::Task<> initialize(NotificationInitializationSettings settings, NotificationTapHandler onTap) = 0;
    // The arguments are passed by value, so an implementation written as a coroutine can still use
    // them after it suspends.
    virtual QCoro::Task<> show(int id, std::optional<QString> title, std::optional<QString> body,
                               NotificationDetails details, std::optional<QString> payload) = 0;
    // An empty optional means there are no details at all, which differs from details whose flag
    // is false.
    virtual QCoro::Task<std::optional<NotificationLaunchDetails>> getLaunchDetails() = 0;
};

// The desktop has none: initialising has no effect, showing and the launch
// question fail.
class DesktopLocalNotifications final : public LocalNotificationsFacility {
public:
    // Callers that ask this first never need `requestPostPermission`, whose false here would
    // otherwise look like a refusal.
    bool asksForPostPermission() const override { return false; }
    QCoro::Task<bool> requestPostPermission() override;
    QCoro::Task<> initialize(NotificationInitializationSettings settings, NotificationTapHandler onTap) override;
    QCoro::Task<> show(int id, std::optional<QString> title, std::optional<QString> body, NotificationDetails details,
                       std::optional<QString> payload) override;
    QCoro::Task<std::optional<NotificationLaunchDetails>> getLaunchDetails() override;
};

} // namespace zendor
