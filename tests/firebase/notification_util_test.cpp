/*
 * Checks NotificationUtil against a local HTTPS server that serves the images and a fake facility
 * that records what is shown. The fixture awaits initLocalNotifications before each test, so the
 * facility already holds the settings and the tap handler when a test body starts. Tests then show
 * notifications, play taps back through that handler or set a launch record, and compare the
 * recorded details, opened addresses and exit codes. Ids, process end and the URL launcher are
 * replaced, so these effects can be checked without leaving the test process.
 */
#include "core/firebase/notification_placeholder.h"
#include "core/firebase/notification_util.h"
#include "tests/firebase/push_fakes.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/test_https_server.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

// Encodes a one-colour square in memory. The size is part of the PNG data, so the 8 and 16 pixel
// pictures have different base64 texts and a test can tell which one was used.
QByteArray pngOf(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ScriptedAnswer pngAnswer(const QByteArray& png)
{
    ScriptedAnswer answer = ScriptedAnswer::json(200, png);
    // The helper starts from a JSON answer, so the content type is overwritten to serve the body
    // as a picture.
    answer.contentType = "image/png";
    return answer;
}

class NotificationUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.answer("/small.png", pngAnswer(smallPng));
        server.answer("/banner.png", pngAnswer(bannerPng));
        // Has to finish before a test taps anything: the fake calls through its tapHandler, which
        // is null until initialize has stored one.
        awaitTask(util.initLocalNotifications());
    }

    QString at(const char* path) const { return "https://" + server.hostAndPort() + path; }
    static QString base64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

    TestHttpsServer server;
    const QByteArray smallPng = pngOf(8);
    const QByteArray bannerPng = pngOf(16);
    std::shared_ptr<FakeLocalNotifications> facility = std::make_shared<FakeLocalNotifications>();
    // Starting at 7 rather than at the recorded struct's default of 0 shows that an id really came
    // from this counter; a second notification in the same test gets 8.
    int nextId = 7;
    // Collects the exit codes instead of ending the test process. An empty list means the end was
    // never requested.
    QList<int> endedWith;
    // Declared after the server, facility, nextId and endedWith, because members are built in
    // declaration order and this initialiser already reads the CA path and the facility. In
    // destruction it goes first, while everything its lambdas refer to still exists.
    NotificationUtil util{{.facility = facility,
                           .images = {.trustedCaFile = server.caFilePath(), .maxBytes = 64 * 1024},
                           .endProcess = [this](int code) { endedWith << code; },
                           .nextId = [this] { return nextId++; }}};
    InstalledUrlLauncher urls;
};

TEST_F(NotificationUtilTest, InitialisesWithTheTapHandlerAndTheSettingsTable)
{
    // An ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(facility->settings);
    EXPECT_EQ(facility->tapHandler, &notificationTapBackground);
    EXPECT_EQ(facility->settings->androidSmallIcon, "@drawable/ic_launcher_foreground");
    EXPECT_TRUE(facility->settings->ios.presentList);
    EXPECT_FALSE(facility->settings->ios.requestProvisional);
    EXPECT_FALSE(facility->settings->macOS.onForegroundNotification) << "the callback is for older iOS only";

    QList<NotificationModel> received;
    QObject::connect(&util, &NotificationUtil::modelReceived, [&](const NotificationModel& m) { received << m; });
    // Calls the stored callback as the platform would. The list is compared right afterwards
    // without processing events, so the signal has to be emitted within this call.
    facility->settings->ios.onForegroundNotification(3, "t", "b", "p");
    NotificationModel expected;
    expected.id = 3;
    expected.title = "t";
    expected.body = "b";
    expected.payload = "p";
    EXPECT_EQ(received, QList<NotificationModel>{expected});
}

TEST_F(NotificationUtilTest, ABannerWithoutASmallImageServesAsIconAndBigPicture)
{
    awaitTask(
        util.showNotification({.bannerImageUrl = at("/banner.png"), .body = "body", .payload = "p", .title = "title"}));
    ASSERT_EQ(facility->shown.size(), 1u);
    const auto& shown = facility->shown[0];
    // Begins with the shared base details and changes only the two image-dependent fields, so a
    // stray difference elsewhere in the details fails the comparison as well.
    NotificationDetails expected = NotificationUtil::baseDetails();
    expected.largeIcon = base64(bannerPng);
    expected.style = notification_style::bigPicture{base64(bannerPng), "title", "body", true};
    EXPECT_EQ(shown.details, expected);
    EXPECT_EQ(shown.id, 7);
    EXPECT_EQ(shown.payload, "p");
    EXPECT_EQ(shown.details.ticker, "زندور");
    EXPECT_EQ(shown.details.channelId, "your channel id");
}

TEST_F(NotificationUtilTest, TheSmallImageIsTheIconWhenBothAreGiven)
{
    awaitTask(util.showNotification({.bannerImageUrl = at("/banner.png"), .smallImageUrl = at("/small.png")}));
    ASSERT_EQ(facility->shown.size(), 1u);
    EXPECT_EQ(facility->shown[0].details.largeIcon, base64(smallPng));
    // Neither title nor body was passed, and the big picture style keeps them as nullopt rather
    // than turning them into empty strings.
    EXPECT_EQ(facility->shown[0].details.style,
              NotificationStyle(notification_style::bigPicture{base64(bannerPng), std::nullopt, std::nullopt, true}));
}

TEST_F(NotificationUtilTest, NeitherImageNorBodyGivesBigTextWithTheEmptyText)
{
    awaitTask(util.showNotification({.title = "only a title"}));
    ASSERT_EQ(facility->shown.size(), 1u);
    EXPECT_EQ(facility->shown[0].details.largeIcon, std::nullopt);
    // Here the missing body does become an empty string, unlike in the big picture style, where it
    // stays nullopt.
    EXPECT_EQ(facility->shown[0].details.style,
              NotificationStyle(notification_style::bigText{"", "only a title", std::nullopt}));
}

TEST_F(NotificationUtilTest, EachNotificationRunsOnlyItsOwnTapAction)
{
    QStringList ran;
    awaitTask(util.showNotification({.onTap = [&](const QString& p) { ran << "first:" + p; }, .payload = "one"}));
    awaitTask(util.showNotification({.payload = "two"}));
    // The notification without an action is tapped first, while the other one's action is
    // registered under id 7; an action looked up without regard to the id would show up in ran.
    facility->tap(facility->shown[1]);
    EXPECT_TRUE(ran.isEmpty()) << "a notification without an action of its own has none";
    facility->tap(facility->shown[0]);
    EXPECT_EQ(ran, QStringList{"first:one"});

    // A tap without payload is ignored altogether.
    facility->tapHandler(NotificationResponse{facility->shown[0].id, std::nullopt});
    // Id 7 does have an action, so only the missing payload can have held it back.
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(NotificationUtilTest, ImagesThatCannotBeTakenBecomeThePlaceholder)
{
    server.answer("/missing.png", ScriptedAnswer::json(404, "not here"));
    // 200 * 1024 = 204800 bytes, against the fixture's maxBytes of 64 * 1024 = 65536.
    server.answer("/huge.png", pngAnswer(QByteArray(200 * 1024, 'x')));
    const QStringList refused{at("/missing.png"),
                              at("/huge.png"),
                              "file:///etc/hostname",
                              "ftp://127.0.0.1/a.png",
                              "javascript:alert(1)",
                              "not an address",
                              "https://127.0.0.1:1/unreachable.png"};
    for (const QString& url : refused) {
        // A fresh capture for each address, so that a line logged for an earlier one cannot
        // satisfy the check.
        LogCapture log;
        EXPECT_EQ(awaitTask(util.downloadImageAsBase64(url)), notificationPlaceholderBase64()) << url.toStdString();
        EXPECT_TRUE(log.contains(url)) << "the refusal names the address: " << url.toStdString();
    }
    // A single request shows that a 404 is not tried again.
    EXPECT_EQ(server.requestCount("/missing.png"), 1);
    // After all the refusals a good address still yields its own picture, so a failure leaves no
    // lasting mark on the util.
    EXPECT_EQ(awaitTask(util.downloadImageAsBase64(at("/small.png"))), base64(smallPng));
}

TEST(NotificationPlaceholder, IsA512By512Png)
{
    const QByteArray bytes = QByteArray::fromBase64(notificationPlaceholderBase64().toLatin1());
    // The hex escape ends at P, which is no hex digit, so this is the byte 0x89 followed by the
    // letters PNG.
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
    const QImage image = QImage::fromData(bytes, "PNG");
    EXPECT_EQ(image.size(), QSize(512, 512));
}

TEST_F(NotificationUtilTest, ALaunchFromANotificationOpensItsAddressAndEndsTheProcess)
{
    facility->launch = NotificationLaunchDetails{true, NotificationResponse{1, "https://zendor.test/offer"}};
    awaitTask(util.handleNotificationLaunch());
    // The payload itself is the address to open; nothing else in the launch record carries one.
    EXPECT_EQ(urls.launcher->opened, QStringList{"https://zendor.test/offer"});
    EXPECT_EQ(endedWith, QList<int>{0});
}

TEST_F(NotificationUtilTest, OtherLaunchesNeitherOpenNorEnd)
{
    // Each entry lacks one thing the opening case has: the record itself, the launch flag, a
    // non-empty payload, any payload, or the response.
    const std::vector<std::optional<NotificationLaunchDetails>> launches{
        std::nullopt,
        NotificationLaunchDetails{false, NotificationResponse{1, "https://zendor.test/"}},
        NotificationLaunchDetails{true, NotificationResponse{1, ""}},
        NotificationLaunchDetails{true, NotificationResponse{1, std::nullopt}},
        NotificationLaunchDetails{true, std::nullopt},
    };
    for (const auto& launch : launches) {
        facility->launch = launch;
        awaitTask(util.handleNotificationLaunch());
    }
    // Checked once after the loop: neither recorder is cleared in between, so a slip in any of the
    // five launches would still be visible here.
    EXPECT_TRUE(urls.launcher->opened.isEmpty());
    EXPECT_TRUE(endedWith.isEmpty());
}

} // namespace
} // namespace zendor::test
