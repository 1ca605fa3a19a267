/*
 * Pins which addresses may be opened and what becomes of the others. A table checks mayOpen for
 * both link origins; the fixture then installs a channel launcher over a fake messenger, so that
 * AppUtil::openUrl can be followed down to the message it sends. Refused addresses and platform
 * failures end up in the log and not in an exception.
 */
#include "core/widget/app_util.h"
#include "tests/firebase/push_fakes.h"
#include "tests/test_support/fake_platform_messenger.h"
#include "tests/test_support/log_capture.h"

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

TEST(LinkPolicy, ServerDataOpensOnlyWebLinks)
{
    struct Case {
        const char* url;
        bool fromServer;
        bool fromSettings;
    };
    // Application settings may open whatever server data may, plus mailto and tel. The scheme is
    // matched without regard to case, and a web link without a host or a tel link without a number
    // fails for both origins.
    const Case cases[] = {
        {"https://zendor.test/a?b=c", true, true},
        {"http://zendor.test/", true, true},
        {"HTTPS://zendor.test/", true, true},
        {"mailto:support@zendor.test", false, true},
        {"tel:+982100000000", false, true},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"zendor://purchaseResultPage", false, false},
        {"https:///no-host", false, false},
        {"", false, false},
        {"tel:", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayOpen(c.url, LinkOrigin::serverData), c.fromServer) << c.url;
        EXPECT_EQ(mayOpen(c.url, LinkOrigin::applicationSettings), c.fromSettings) << c.url;
    }
}

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override { installUrlLauncher(std::make_shared<ChannelUrlLauncher>(messenger)); }
    // The installed launcher was given this fixture's messenger, so it is taken out before the
    // messenger member is destroyed.
    void TearDown() override { installUrlLauncher(nullptr); }

    FakePlatformMessenger messenger;
};

TEST_F(OpenUrlTest, AWebLinkGoesToTheUrlLaunchingChannel)
{
    messenger.setReply(kUrlLauncherChannel, QByteArray(R"({"result":true})"));
    awaitTask(AppUtil::openUrl("https://zendor.test/offer"));
    ASSERT_EQ(messenger.sent().size(), 1);
    EXPECT_EQ(messenger.sent()[0].channel, kUrlLauncherChannel);
    // Both sides are parsed, so key order and spacing do not matter.
    EXPECT_EQ(Json::parse(messenger.sent()[0].message.toStdString()),
              Json::parse(R"({"method":"launch","args":{"url":"https://zendor.test/offer"}})"));
}

TEST_F(OpenUrlTest, ARefusedAddressIsLoggedAndNeverSent)
{
    LogCapture log;
    awaitTask(AppUtil::openUrl("tel:+982100000000"));
    EXPECT_TRUE(messenger.sent().isEmpty()) << "server data may not dial";
    EXPECT_TRUE(log.contains("openUrl refused an address it may not open: tel:+982100000000"));

    messenger.setReply(kUrlLauncherChannel, QByteArray(R"({"result":true})"));
    awaitTask(AppUtil::openUrl("tel:+982100000000", LinkOrigin::applicationSettings));
    // The count covers the whole test: one message in total means that the refused call above sent
    // nothing.
    EXPECT_EQ(messenger.sent().size(), 1) << "the application's own contact links may";
}

TEST_F(OpenUrlTest, APlatformFailureIsLoggedAndSwallowed)
{
    const std::vector<std::optional<QByteArray>> replies{
        QByteArray(R"({"error":{"code":"launchFailed","message":"The system could not open the link."}})"),
        std::nullopt, // no plugin on the channel
    };
    for (const auto& reply : replies) {
        messenger.setReply(kUrlLauncherChannel, reply);
        // Made anew for each reply, so the second failure has to log its own line.
        LogCapture log;
        EXPECT_NO_THROW(awaitTask(AppUtil::openUrl("https://zendor.test/")));
        EXPECT_TRUE(log.contains("openUrl failed: ")) << log.joined().toStdString();
    }
}

} // namespace
} // namespace zendor::test
