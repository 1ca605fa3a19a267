/*
 * Stands in for the device in the push tests, with fakes that keep what they were given in public
 * members and answer from members a test can set. Their coroutines contain no suspension of their
 * own, so an awaited call has taken full effect when the caller goes on. Two holders tie set-up to
 * an object's lifetime, one for the process-wide URL launcher and one for real preferences in a
 * temporary folder.
 */
#pragma once

#include "core/firebase/local_notifications_facility.h"
#include "core/firebase/messaging_facility.h"
#include "core/storage/app_preferences.h"
#include "core/utils/url_launcher.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zendor::test {

// Push messaging as a device would offer it: tokens, messages and refreshes on demand.
// QCoro 0.8 moves from a non-const lvalue given to co_return: members are returned as const.
// (No Q_OBJECT: it only emits the signals it inherits.)
class FakeMessagingFacility final : public MessagingFacility {
public:
    std::optional<QString> token = QStringLiteral("device-token-1");
    std::optional<RemoteMessage> initialMessage;
    BackgroundMessageHandler backgroundHandler = nullptr;
    // Names the calls in the order they came, so tests can check sequence as well as content.
    // Token requests are not listed here but counted in tokenRequests.
    QStringList calls;
    int tokenRequests = 0;

    QCoro::Task<> setBackgroundMessageHandler(BackgroundMessageHandler handler) override
    {
        calls << "onBackgroundMessage";
        backgroundHandler = handler;
        co_return;
    }
    QCoro::Task<> setForegroundNotificationPresentation(NotificationPresentation p) override
    {
        // The flags print as 1 or 0: alert and sound without badge give "presentation alert=1
        // badge=0 sound=1".
        calls << QStringLiteral("presentation alert=%1 badge=%2 sound=%3").arg(p.alert).arg(p.badge).arg(p.sound);
        co_return;
    }
    QCoro::Task<> requestPermission(NotificationPermissionRequest r) override
    {
        // Seven flags as digits, in the order of the arguments below: the first three set and the
        // others clear give "permission 111 0000".
        calls << QStringLiteral("permission %1%2%3 %4%5%6%7")
                     .arg(r.alert)
                     .arg(r.badge)
                     .arg(r.sound)
                     .arg(r.announcement)
                     .arg(r.carPlay)
                     .arg(r.criticalAlert)
                     .arg(r.provisional);
        co_return;
    }
    QCoro::Task<std::optional<RemoteMessage>> getInitialMessage() override
    {
        calls << "getInitialMessage";
        co_return std::as_const(initialMessage);
    }
    // After a deletion the next request issues a new token and announces it as a refresh.
    QCoro::Task<std::optional<QString>> getToken() override
    {
        ++tokenRequests;
        // Both conditions count: a token that a test cleared by hand stays absent, and only one
        // removed through deleteToken is replaced. After a deletion the first request issues
        // "device-token-2", and later requests return it without another signal.
        if (!token && deleted_) {
            deleted_ = false;
            token = QStringLiteral("device-token-%1").arg(++issued_);
            // The token and the flag are settled before the signal, so a slot that calls getToken
            // again receives the new token and causes no second refresh.
            emit tokenRefreshed(*token);
        }
        co_return std::as_const(token);
    }
    QCoro::Task<> deleteToken() override
    {
        calls << "deleteToken";
        token.reset();
        deleted_ = true;
        co_return;
    }

private:
    bool deleted_ = false;
    // The preset token already carries number 1, so the first replacement is number 2.
    int issued_ = 1;
};

class FakeAnalyticsFacility final : public AnalyticsFacility {
public:
    // Empty until the setter is called, which keeps "never asked" apart from "asked to switch
    // off".
    std::optional<bool> collectionEnabled;
    QCoro::Task<> setAnalyticsCollectionEnabled(bool enabled) override
    {
        collectionEnabled = enabled;
        co_return;
    }
};

// Local notifications that record what was shown and tap like the platform.
class FakeLocalNotifications final : public LocalNotificationsFacility {
public:
    struct Shown {
        int id = 0;
        std::optional<QString> title;
        std::optional<QString> body;
        NotificationDetails details;
        std::optional<QString> payload;
    };

    std::vector<Shown> shown;
    std::optional<NotificationLaunchDetails> launch;
    NotificationTapHandler tapHandler = nullptr;
    std::optional<NotificationInitializationSettings> settings;

    bool asksForPostPermission() const override { return false; }
    QCoro::Task<bool> requestPostPermission() override { co_return true; }
    QCoro::Task<> initialize(NotificationInitializationSettings s, NotificationTapHandler onTap) override
    {
        // The settings are kept whole, callbacks included, so a test can invoke those callbacks as
        // the platform would.
        settings = std::move(s);
        tapHandler = onTap;
        co_return;
    }
    QCoro::Task<> show(int id, std::optional<QString> title, std::optional<QString> body, NotificationDetails details,
                       std::optional<QString> payload) override
    {
        shown.push_back({id, std::move(title), std::move(body), std::move(details), std::move(payload)});
        co_return;
    }
    QCoro::Task<std::optional<NotificationLaunchDetails>> getLaunchDetails() override
    {
        co_return std::as_const(launch);
    }

    // Needs a completed initialize, because the handler is null before that. The payload goes back
    // exactly as recorded, so a notification shown without one is tapped without one.
    void tap(const Shown& notification) const
    {
        tapHandler(NotificationResponse{notification.id, notification.payload});
    }
};

// Records the addresses handed to the platform.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    QStringList opened;
    QCoro::Task<> launch(QString url) override
    {
        opened << url;
        co_return;
    }
};

// Installs a recording launcher for the test's lifetime.
struct InstalledUrlLauncher {
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    InstalledUrlLauncher() { installUrlLauncher(launcher); }
    // Leaves no launcher installed, whichever one was there before, so two of these must not
    // overlap: the first to go would also remove the other's.
    ~InstalledUrlLauncher() { installUrlLauncher(nullptr); }
};

// Real preferences over a temporary file and the test session's credential store.
struct TemporaryPreferences {
    // Declared before the preferences, which take their file path from it. Being destroyed after
    // them, it outlives this struct's hold on the preferences.
    QTemporaryDir folder;
    // The random suffix gives each instance its own entry name in the shared credential store, so
    // tests do not read each other's secrets.
    std::shared_ptr<AppPreferences> preferences = awaitTask(AppPreferences::initPreferences(
        {folder.filePath("preferences.json"), "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
};

// Delivers what is already posted.
inline void drainEvents()
{
    // Neither call waits for anything new to arrive, so an answer still on its way over the
    // network needs eventually or waitForRequests instead.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline RemoteMessage dataMessage(Json data)
{
    RemoteMessage message;
    // The id is the same for each message built here; tests tell messages apart by their data.
    message.messageId = QStringLiteral("m-1");
    message.data = std::move(data);
    return message;
}

} // namespace zendor::test
