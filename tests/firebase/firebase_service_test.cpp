/*
 * Checks how a push message becomes a local notification, and what a tap on it then opens. Most
 * tests feed a message in through the messaging fake's signals or the background entry point, then
 * read what the local notification fake recorded; taps go back in through that same fake and end
 * in the list of opened urls. Foreground messages get through only after initPushMessaging.
 * Results may arrive later through the event loop, so the tests wait with eventually, or drain
 * events before asserting that nothing happened.
 */
#include "core/firebase/firebase_service.h"
#include "core/firebase/notification_util.h"
#include "core/firebase/push_token_follower.h"
#include "core/storage/logout.h"
#include "tests/firebase/push_fakes.h"
#include "tests/test_support/log_capture.h"

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

// The push messaging over fake facilities, with the real NotificationUtil in between.
class FirebaseServiceTest : public ::testing::Test {
protected:
    // Local notifications are initialised before each test body, so a test only has to start the
    // messaging side, and can leave that out to see what happens without it.
    void SetUp() override { awaitTask(notifications.initLocalNotifications()); }

    void deliver(const RemoteMessage& message) { emit messaging->messageReceived(message); }

    // Waits for the first notification, then requires that it is the only one, so a duplicate
    // fails here too. The reference points into the fake's own list, so read it before more
    // messages are delivered.
    const FakeLocalNotifications::Shown& onlyShown()
    {
        EXPECT_TRUE(eventually([&] { return !localNotifications->shown.empty(); }));
        EXPECT_EQ(localNotifications->shown.size(), 1u);
        return localNotifications->shown.front();
    }

    std::shared_ptr<FakeMessagingFacility> messaging = std::make_shared<FakeMessagingFacility>();
    std::shared_ptr<FakeAnalyticsFacility> analytics = std::make_shared<FakeAnalyticsFacility>();
    std::shared_ptr<FakeLocalNotifications> localNotifications = std::make_shared<FakeLocalNotifications>();
    int nextId = 0;
    // Declaration order matters from here up: this initialiser uses localNotifications, and the
    // service below takes the address of this object. Members are built top to bottom and
    // destroyed in reverse, so the service goes before what it points to. Ids count up from 0
    // within one test.
    NotificationUtil notifications{{.facility = localNotifications, .nextId = [this] { return nextId++; }}};
    FirebaseService service{{.messaging = messaging, .analytics = analytics, .notifications = &notifications}};
    InstalledUrlLauncher urls;
};

TEST_F(FirebaseServiceTest, InitPushMessagingRunsItsStepsInOrderAndShowsTheLaunchingMessage)
{
    // Has to be set before initialisation, which asks for the launching message once as its last
    // recorded call.
    messaging->initialMessage = dataMessage({{"title", "launch"}, {"type", "Message"}});
    awaitTask(service.initPushMessaging());

    EXPECT_EQ(analytics->collectionEnabled, true);
    // Comparing the whole list pins the order as well as the content: an extra, missing or swapped
    // call fails.
    EXPECT_EQ(messaging->calls, (QStringList{"onBackgroundMessage", "presentation alert=1 badge=1 sound=1",
                                             "permission 111 0000", "getInitialMessage"}));
    EXPECT_EQ(messaging->backgroundHandler, &firebaseMessagingBackgroundHandler);
    EXPECT_EQ(onlyShown().title, "launch");

    emit messaging->messageOpenedApp(dataMessage({{"title", "opened"}}));
    deliver(dataMessage({{"title", "foreground"}}));
    // Three in total: the launching message at index 0, then the opened one and the foreground one
    // in the order they were emitted.
    ASSERT_TRUE(eventually([&] { return localNotifications->shown.size() == 3; }));
    EXPECT_EQ(localNotifications->shown[1].title, "opened");
    EXPECT_EQ(localNotifications->shown[2].title, "foreground");
}

// A "Message" must not inherit the tap action of an advertisement shown before it.
TEST_F(FirebaseServiceTest, OnlyAnAdvertisementOpensItsUrlOnTap)
{
    awaitTask(service.initPushMessaging());
    // The advertisement goes first so that the message after it would show a tap action carried
    // over from the earlier notification.
    deliver(dataMessage({{"title", "ad"}, {"url", "https://shop.zendor.test/offer"}, {"type", "Advertise"}}));
    deliver(dataMessage({{"title", "note"}, {"url", "https://zendor.test/news"}, {"type", "Message"}}));
    ASSERT_TRUE(eventually([&] { return localNotifications->shown.size() == 2; }));
    const auto& advertisement = localNotifications->shown[0];
    const auto& message = localNotifications->shown[1];
    EXPECT_EQ(message.payload, "https://zendor.test/news") << "the url still travels as the payload";

    localNotifications->tap(message);
    // An absence cannot be waited for, so pending events are run first to give a wrongly started
    // launch the chance to be recorded.
    drainEvents();
    EXPECT_TRUE(urls.launcher->opened.isEmpty()) << "a message has no tap action of its own";

    // Tapped last, although it was shown first: the later message must not have taken away the
    // advertisement's own action.
    localNotifications->tap(advertisement);
    ASSERT_TRUE(eventually([&] { return !urls.launcher->opened.isEmpty(); }));
    EXPECT_EQ(urls.launcher->opened, QStringList{"https://shop.zendor.test/offer"});
}

TEST_F(FirebaseServiceTest, AnAdvertisementWithAnAddressThatIsNotAWebLinkOpensNothing)
{
    awaitTask(service.initPushMessaging());
    deliver(dataMessage({{"url", "file:///etc/passwd"}, {"type", "Advertise"}}));
    // Capturing starts before the tap so that the entry naming the rejected address is not missed.
    // Waiting for that entry also proves the tap was handled before the list of opened urls is
    // checked.
    LogCapture log;
    localNotifications->tap(onlyShown());
    ASSERT_TRUE(eventually([&] { return log.contains("file:///etc/passwd"); }));
    EXPECT_TRUE(urls.launcher->opened.isEmpty());
}

TEST_F(FirebaseServiceTest, AMessageWithEmptyDataAndNoNotificationShowsNothing)
{
    awaitTask(service.initPushMessaging());
    deliver(dataMessage(Json::object()));
    // The second variant has a notification part whose fields are all unset, which must count as
    // nothing to show, just like a missing part.
    RemoteMessage emptyNotification = dataMessage(Json::object());
    emptyNotification.notification = RemoteNotification{};
    deliver(emptyNotification);
    drainEvents();
    EXPECT_TRUE(localNotifications->shown.empty());
}

TEST_F(FirebaseServiceTest, WithoutDataTheNotificationPartIsShownWithItsAndroidImageAsBanner)
{
    RemoteMessage message;
    message.notification = RemoteNotification{"title", "body", "file:///banner.png"};
    // If this early message were queued instead of dropped, two notifications would appear and
    // onlyShown would fail on the count.
    deliver(message); // before init: no listener yet
    awaitTask(service.initPushMessaging());
    deliver(message);
    const auto& shown = onlyShown();
    EXPECT_EQ(shown.title, "title");
    EXPECT_TRUE(shown.details.style.is<notification_style::bigPicture>()) << "the Android image is the banner";
}

// A message qualifies when it has data, has no notification part and carries at least one of
// message id, sender id or collapse key. Each case changes one of these conditions; the sender and
// collapse key cases start from the message without an id, so the added field alone makes the
// difference.
TEST(BackgroundMessages, OnlyIdentifiedDataOnlyMessagesAreHandled)
{
    struct Case {
        const char* name;
        RemoteMessage message;
        bool handled;
    };
    RemoteMessage withNotification = dataMessage({{"title", "t"}});
    withNotification.notification = RemoteNotification{"t", std::nullopt, std::nullopt};
    RemoteMessage anonymous = dataMessage({{"title", "t"}});
    anonymous.messageId.reset();
    RemoteMessage bySender = anonymous;
    bySender.senderId = QStringLiteral("sender");
    RemoteMessage byCollapseKey = anonymous;
    byCollapseKey.collapseKey = QStringLiteral("k");
    const std::vector<Case> cases{
        {"data only", dataMessage({{"title", "t"}}), true},
        {"with a notification part", withNotification, false},
        {"without id, collapse key or sender", anonymous, false},
        {"with a sender", bySender, true},
        {"with a collapse key", byCollapseKey, true},
        {"without data", dataMessage(Json::object()), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBackgroundDataMessage(c.message), c.handled) << c.name;
}

TEST_F(FirebaseServiceTest, TheBackgroundEntryPointInitialisesIgnoresFailedRegistrationsAndShows)
{
    QStringList steps;
    BackgroundMessageSteps background{[&]() -> QCoro::Task<> {
                                          steps << "firebase";
                                          co_return;
                                      },
                                      [&]() -> QCoro::Task<> {
                                          steps << "registrations";
                                          throw std::logic_error("already registered");
                                          // Never reached, but it makes the lambda a coroutine.
                                          // The exception is then stored in the task and rethrown
                                          // where it is awaited; without this line it would leave
                                          // the call itself.
                                          co_return;
                                      },
                                      &service};
    awaitTask(handleBackgroundMessage(dataMessage({{"title", "in the background"}}), background));
    EXPECT_EQ(steps, (QStringList{"firebase", "registrations"}));
    // The message is shown although the registrations step threw, so that failure does not end the
    // handling.
    EXPECT_EQ(onlyShown().title, "in the background");

    RemoteMessage withNotification = dataMessage({{"title", "t"}});
    withNotification.notification = RemoteNotification{"t", std::nullopt, std::nullopt};
    awaitTask(handleBackgroundMessage(withNotification, background));
    // Still the two steps of the first message: the second one is turned away before either step
    // runs.
    EXPECT_EQ(steps.size(), 2) << "a message with a notification part is left to the platform";
}

TEST_F(FirebaseServiceTest, LogoutRenewsTheTokenWhichIsStoredAndReported)
{
    TemporaryPreferences stored;
    stored.preferences->setFirstTimeInApp(false);
    QStringList reported;
    PushTokenFollower follower(
        {messaging, [&] { return stored.preferences; }, [&](const QString& token) { reported << token; }});
    follower.start();
    // The first token must be stored before logout; otherwise the renewed one could be taken for
    // the first and go unreported.
    ASSERT_TRUE(eventually([&] { return stored.preferences->firebaseToken().has_value(); }));
    EXPECT_EQ(stored.preferences->firebaseToken(), "device-token-1");
    EXPECT_TRUE(reported.isEmpty()) << "the first token travels with code verification, not here";

    // The service belongs to the fixture, so the shared pointer gets a deleter that does nothing;
    // the default one would delete a member object.
    logout(*stored.preferences,
           {.pushTokens = std::shared_ptr<PushTokenRenewal>(&service, [](auto*) {}), .navigator = nullptr});
    ASSERT_TRUE(eventually([&] { return !reported.isEmpty(); }));
    EXPECT_TRUE(messaging->calls.contains("deleteToken"));
    // Exactly one report: device-token-1 was stored silently, logout deleted it, and
    // device-token-2 was both stored and reported.
    EXPECT_EQ(reported, QStringList{"device-token-2"});
    EXPECT_EQ(stored.preferences->firebaseToken(), "device-token-2");
}

} // namespace
} // namespace zendor::test
