/*
 * Turns push messages into local notifications, in the foreground through a service object and in
 * the background through a free function. In the foreground, `initPushMessaging` sets up the
 * facility, shows the message that opened the application and then connects the signals for later
 * ones. In the background, the handler initialises Firebase, runs the registrations handed in
 * earlier and then shows the message. Both paths meet in `showPushMessage`, which starts the
 * notification without waiting for it.
 */
#include "core/firebase/firebase_service.h"

#include "core/base/app_settings.h"
#include "core/base/detached_task.h"
#include "core/base/guarded_zone.h"
#include "core/firebase/desktop_messaging_facility.h"
#include "core/firebase/firebase_core.h"
#include "core/firebase/firebase_log.h"
#include "core/firebase/notification_util.h"
#include "core/utils/url_launcher.h"

#include <QLoggingCategory>
#include <QPointer>

#include <stdexcept>

namespace zendor {
namespace {

// An absent value leaves the key out altogether instead of storing a null.
void putIfPresent(Json& map, const char* key, const std::optional<QString>& value)
{
    if (value)
        map[key] = value->toStdString();
}

ShowNotificationRequest requestFor(const NotificationModel& model)
{
    // The values are positional, so they must follow the order in which ShowNotificationRequest
    // declares its fields.
    ShowNotificationRequest request{model.bannerImageUrl, model.body, {}, model.url, model.smallImageUrl, model.title};
    // Only an advertisement opens its address; a message has no tap action of its own.
    if (model.type == NotificationType::advertise && model.url) {
        // Captures its own copy of the address, since the tap can come long after `model` is gone.
        request.onTap = [url = *model.url](const QString&) { startDetached(openUrl(url, LinkOrigin::serverData)); };
    }
    return request;
}

QCoro::Task<> initializeFirebaseFromSettings()
{
    try {
        // Called only to find out whether settings are installed; a logic_error is taken to mean
        // they are not. Settings already installed are kept.
        static_cast<void>(AppSettings::installed());
    } catch (const std::logic_error&) {
        // The background entry point runs without start-up.
        AppSettings::install(AppSettings::load(AppSettings::defaultPath()));
    }
    co_await FirebaseCore::initializeApp(AppSettings::installed().firebase);
}

// A function-local static exists from its first use, so registrations can be set during static
// initialisation too.
std::function<QCoro::Task<>()>& backgroundRegistrations()
{
    static std::function<QCoro::Task<>()> registrations;
    return registrations;
}

} // namespace

// Missing facilities are filled in here, but a null `notifications_` stays null and is resolved at
// each use, so constructing the service does not touch the process's NotificationUtil.
FirebaseService::FirebaseService(FirebaseServiceOptions options, QObject* parent)
    : QObject(parent),
      messaging_(options.messaging ? std::move(options.messaging) : std::make_shared<DesktopMessagingFacility>()),
      analytics_(options.analytics ? std::move(options.analytics) : std::make_shared<DesktopAnalyticsFacility>()),
      notifications_(options.notifications)
{
}

const std::shared_ptr<FirebaseService>& FirebaseService::shared()
{
    static const std::shared_ptr<FirebaseService> service = std::make_shared<FirebaseService>();
    return service;
}

NotificationUtil& FirebaseService::notifications() const
{
    return notifications_ ? *notifications_ : NotificationUtil::instance();
}

QCoro::Task<> FirebaseService::initPushMessaging()
{
    // The service may be destroyed while this task is suspended. The local copies keep the
    // facilities alive until the task ends, and `self` tells whether members may still be used.
    const QPointer<FirebaseService> self(this);
    const std::shared_ptr<MessagingFacility> messaging = messaging_;
    const std::shared_ptr<AnalyticsFacility> analytics = analytics_;

    // The steps run strictly in turn, and a failure ends the whole setup. With the desktop
    // defaults this first await already throws, so nothing below it runs.
    co_await analytics->setAnalyticsCollectionEnabled(true);
    co_await messaging->setBackgroundMessageHandler(&firebaseMessagingBackgroundHandler);
    const NotificationPresentation presentation{.alert = true, .badge = true, .sound = true};
    co_await messaging->setForegroundNotificationPresentation(presentation);
    const NotificationPermissionRequest permission{.alert = true, .badge = true, .sound = true};
    co_await messaging->requestPermission(permission);
    const std::optional<RemoteMessage> initial = co_await messaging->getInitialMessage();
    if (!self)
        co_return;
    if (initial)
        showMessage(*initial);
    // Without this guard a second call would connect the signals again and show each message
    // twice. The flag is set only once every step above has succeeded, so setup can be tried again
    // after a failure.
    if (!listening_) {
        listening_ = true;
        connect(messaging.get(), &MessagingFacility::messageReceived, this, &FirebaseService::showMessage);
        connect(messaging.get(), &MessagingFacility::messageOpenedApp, this, &FirebaseService::showMessage);
    }
}

// Data and notification are never merged: non-empty data wins outright. Without data, a
// notification with title "A", no body and image "u" gives {"title": "A", "android": {"imageUrl":
// "u"}}.
Json FirebaseService::contentOf(const RemoteMessage& message)
{
    if (message.data.is_object() && !message.data.empty())
        return message.data;
    Json map = Json::object();
    if (const std::optional<RemoteNotification>& notification = message.notification) {
        putIfPresent(map, "title", notification->title);
        putIfPresent(map, "body", notification->body);
        if (notification->androidImageUrl)
            map["android"] = Json{{"imageUrl", notification->androidImageUrl->toStdString()}};
    }
    return map;
}

void FirebaseService::showMessage(const RemoteMessage& message)
{
    showPushMessage(NotificationModel::fromMap(contentOf(message)));
}

void FirebaseService::showPushMessage(const NotificationModel& model)
{
    if (model.isEmpty())
        return;
    startDetached(notifications().showNotification(requestFor(model)));
}

QCoro::Task<> FirebaseService::deletePushToken()
{
    // Keeps the facility alive across both awaits even if the service is destroyed meanwhile. If
    // deleting fails, no new token is asked for.
    const std::shared_ptr<MessagingFacility> messaging = messaging_;
    co_await messaging->deleteToken();
    // Asking again makes the facility issue a new token, announced as a refresh.
    co_await messaging->getToken();
}

// Any one of the three identifiers is enough. A message with an id and data {"title": "A"}
// qualifies; the same message with a notification part does not.
bool isBackgroundDataMessage(const RemoteMessage& message)
{
    const bool identified = message.messageId || message.collapseKey || message.senderId;
    const bool hasData = message.data.is_object() && !message.data.empty();
    return identified && hasData && !message.notification;
}

// Both parameters are taken by value, so they live in the coroutine's frame across its
// suspensions. `initializeFirebase` must be set, and its failure ends the handling before anything
// is shown.
QCoro::Task<> handleBackgroundMessage(RemoteMessage message, BackgroundMessageSteps steps)
{
    if (!isBackgroundDataMessage(message))
        co_return;
    co_await steps.initializeFirebase();
    try {
        // Throwing here sends missing registrations down the same path as failing ones: a debug
        // line, then on to the message.
        if (!steps.registerDependencies)
            throw std::logic_error("no registrations are handed in");
        co_await steps.registerDependencies();
    } catch (...) {
        // They may already have run in this process.
        qCDebug(lcPush).noquote() << QStringLiteral("background registrations skipped: ") +
                                         errorText(std::current_exception());
    }
    // Chosen only after the registrations have run, so a shared service created here is built
    // after them.
    FirebaseService& service = steps.service ? *steps.service : FirebaseService::instance();
    // The check at the top guarantees non-empty data, so there is no need for `contentOf` and its
    // fallback.
    service.showPushMessage(NotificationModel::fromMap(message.data));
}

void setBackgroundRegistrations(std::function<QCoro::Task<>()> registrations)
{
    backgroundRegistrations() = std::move(registrations);
}

QCoro::Task<> firebaseMessagingBackgroundHandler(RemoteMessage message)
{
    // The registrations are copied, so replacing them later does not affect a message already
    // being handled.
    BackgroundMessageSteps steps{initializeFirebaseFromSettings, backgroundRegistrations(), nullptr};
    co_await handleBackgroundMessage(std::move(message), std::move(steps));
}

} // namespace zendor

#include "moc_firebase_service.cpp"
