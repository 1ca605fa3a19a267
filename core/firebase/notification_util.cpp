/*
 * Shows local notifications with their pictures and runs the matching action when one is tapped.
 * showNotification gathers the pictures, files the tap action under the notification's id and
 * passes everything to the facility. A tap comes back through the free function
 * notificationTapBackground, which feeds the process-wide stream that initLocalNotifications
 * connects to runTapAction, so tap actions run only after that call. The coroutines may outlive
 * their object: they hold the facility by shared pointer and test a QPointer before touching
 * members again.
 */
#include "core/firebase/notification_util.h"

#include "core/base/app_settings.h"
#include "core/base/application_owned.h"
#include "core/firebase/notifications_log.h"
#include "core/utils/url_launcher.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>

namespace zendor {
namespace {

NotificationImageSettings installedImageSettings()
{
    NotificationImageSettings images;
    try {
        images.trustedCaFile = AppSettings::installed().extraCaCertificatesFile;
    } catch (const std::logic_error&) {
        // Before the settings are loaded only the system roots are trusted.
    }
    return images;
}

void endWithQt(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

int randomNotificationId()
{
    // bounded(100) excludes its upper end, giving 0 to 99. Ids can therefore repeat within one
    // run.
    return static_cast<int>(QRandomGenerator::global()->bounded(100));
}

} // namespace

NotificationTapStream& NotificationTapStream::instance()
{
    static NotificationTapStream stream;
    return stream;
}

void notificationTapBackground(const NotificationResponse& response)
{
    // A tap without a payload ends here and never reaches the stream, because the actions take the
    // payload as their argument.
    if (!response.payload)
        return;
    qCInfo(lcNotifications).noquote() << QStringLiteral("notification payload: ") + model::toText(response);
    emit NotificationTapStream::instance().tapped(response);
}

// Each empty option is replaced here, so the other methods can call facility_, endProcess_ and
// nextId_ without testing them.
NotificationUtil::NotificationUtil(NotificationUtilOptions options, QObject* parent)
    : QObject(parent),
      facility_(options.facility ? std::move(options.facility) : std::make_shared<DesktopLocalNotifications>()),
      images_(new NotificationImageFetcher(std::move(options.images), this)),
      endProcess_(options.endProcess ? std::move(options.endProcess) : endWithQt),
      nextId_(options.nextId ? std::move(options.nextId) : randomNotificationId)
{
}

NotificationUtil& NotificationUtil::instance()
{
    return ApplicationOwned<NotificationUtil>::get(
        [] { return std::make_unique<NotificationUtil>(NotificationUtilOptions{.images = installedImageSettings()}); });
}

NotificationDetails NotificationUtil::baseDetails()
{
    NotificationDetails details;
    details.channelId = QStringLiteral("your channel id");
    details.channelName = QStringLiteral("your channel name");
    details.channelDescription = QStringLiteral("your channel description");
    details.ticker = QStringLiteral("زندور");
    return details;
}

NotificationInitializationSettings NotificationUtil::initializationSettings(ForegroundNotificationCallback onForeground)
{
    NotificationInitializationSettings settings;
    settings.androidSmallIcon = QStringLiteral("@drawable/ic_launcher_foreground");
    settings.ios.onForegroundNotification = std::move(onForeground);
    return settings;
}

QCoro::Task<> NotificationUtil::initLocalNotifications()
{
    // A second call initialises the facility again but must not connect again, or each tap would
    // run its action twice.
    if (!listening_) {
        listening_ = true;
        connect(&NotificationTapStream::instance(), &NotificationTapStream::tapped, this,
                &NotificationUtil::runTapAction);
    }
    // The facility keeps the callback and may call it after this object is gone, so it captures a
    // guarded pointer instead of this.
    const QPointer<NotificationUtil> self(this);
    NotificationInitializationSettings settings = initializationSettings(
        [self](int id, std::optional<QString> title, std::optional<QString> body, std::optional<QString> payload) {
            if (!self)
                return;
            NotificationModel model;
            model.id = id;
            model.title = std::move(title);
            model.body = std::move(body);
            model.payload = std::move(payload);
            emit self->modelReceived(model);
        });
    // The local copy keeps the facility alive across the awaits even if this object is destroyed;
    // no member is read after this line.
    const std::shared_ptr<LocalNotificationsFacility> facility = facility_;
    if (facility->asksForPostPermission())
        co_await facility->requestPostPermission();
    co_await facility->initialize(std::move(settings), &notificationTapBackground);
}

QCoro::Task<QString> NotificationUtil::downloadImageAsBase64(QString url)
{
    return images_->downloadImageAsBase64(std::move(url));
}

// Pictures are fetched one after the other before anything is shown, so a slow server delays the
// notification. A failed download does not prevent it, since the fetcher then supplies its
// placeholder.
QCoro::Task<> NotificationUtil::showNotification(ShowNotificationRequest request)
{
    const QPointer<NotificationUtil> self(this);
    NotificationDetails details = baseDetails();
    // The banner stands in for a missing small image. With only a banner address, that address is
    // downloaded for the large icon and again for the big picture below.
    const std::optional<QString> iconSource = request.smallImageUrl ? request.smallImageUrl : request.bannerImageUrl;
    if (iconSource) {
        details.largeIcon = co_await downloadImageAsBase64(*iconSource);
        // The object may have been destroyed during the download; going on would read nextId_ and
        // tapActions_ of a dead object.
        if (!self)
            co_return;
    }
    if (request.bannerImageUrl) {
        QString picture = co_await downloadImageAsBase64(*request.bannerImageUrl);
        if (!self)
            co_return;
        details.style = notification_style::bigPicture{std::move(picture), request.title, request.body, true};
    } else {
        details.style = notification_style::bigText{request.body.value_or(QString()), request.title, request.body};
    }

    const int id = nextId_();
    // The action is filed before the notification is shown, so that an immediate tap finds it. The
    // removal matters because ids repeat: if 42 was used earlier with an action, a new 42 without
    // one would otherwise run the old action.
    if (request.onTap)
        tapActions_.insert(id, std::move(request.onTap));
    else
        tapActions_.remove(id);
    const std::shared_ptr<LocalNotificationsFacility> facility = facility_;
    co_await facility->show(id, request.title, request.body, std::move(details), request.payload);
}

void NotificationUtil::runTapAction(const NotificationResponse& response) const
{
    if (!response.id || !response.payload)
        return;
    // The id may be unknown here, for example when the notification was shown by an earlier run of
    // the process; such a tap does nothing. The entry stays in the table, so another tap with the
    // same id runs the action again.
    const auto action = tapActions_.constFind(*response.id);
    if (action != tapActions_.constEnd() && *action)
        (*action)(*response.payload);
}

QCoro::Task<> NotificationUtil::handleNotificationLaunch()
{
    // Both members are copied before the first await, so the rest of the coroutine works without
    // this object.
    const std::function<void(int)> endProcess = endProcess_;
    const std::shared_ptr<LocalNotificationsFacility> facility = facility_;
    const std::optional<NotificationLaunchDetails> launch = co_await facility->getLaunchDetails();
    if (!launch || !launch->didNotificationLaunchApp || !launch->response)
        co_return;
    // The reference points into launch, which lives in the coroutine's frame and so stays valid
    // while openUrl is awaited.
    const std::optional<QString>& payload = launch->response->payload;
    if (!payload || payload->isEmpty())
        co_return;
    co_await openUrl(*payload, LinkOrigin::serverData);
    // Reached only once openUrl has completed; if it throws, the process is not ended from here.
    endProcess(0);
}

} // namespace zendor

#include "moc_notification_util.cpp"
