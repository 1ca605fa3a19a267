/*
 * Drives a PlatformChannel client through the real engine messenger to handlers added with
 * registerMethodChannel, and checks what comes back as a value or as a PlatformChannelException. A
 * call travels as JSON text to the handler registered under the channel's name, and the handler's
 * MethodResult produces the reply the client decodes. A handler has to be registered before the
 * call, or the call fails as channelMissing. The last test puts a fake messenger in the engine's
 * place and checks the text that was sent.
 */
#include "core/app/engine_platform_messenger.h"
#include "core/base/platform_channel.h"
#include "engine/client/method_channel.h"
#include "engine/src/messenger.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/fake_platform_messenger.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zendor {
namespace {

// The application's channel client over the real engine messenger, answered
// by a native channel as plugins answer theirs.
class MessengerTest : public ::testing::Test {
protected:
    // Blocks until the reply is in. An error reply leaves here as a PlatformChannelException,
    // which failure() relies on.
    Json call(const char* method, Json args = nullptr)
    {
        return test::awaitTask(channel.invoke(method, std::move(args)));
    }
    PlatformChannelException failure(const char* method, Json args = nullptr)
    {
        try {
            call(method, std::move(args));
        } catch (const PlatformChannelException& error) {
            return error;
        }
        // Marks the test as failed without stopping it. The code "none" matches no code the tests
        // expect, so the caller's own comparison fails too.
        ADD_FAILURE() << method << " did not fail";
        return PlatformChannelException("none", "");
    }

    // The order of these members matters: each later one is built from an earlier one and refers
    // to it, and they are destroyed in reverse.
    ZendorMessenger engine;
    ZendorPluginRegistrar registrar{"TestPlugin", &engine};
    EnginePlatformMessenger messenger{*engine.appMessenger()};
    PlatformChannel channel{messenger, "test/channel"};
};

TEST_F(MessengerTest, CallsReachTheNativeHandlerAndRepliesComeBack)
{
    registerMethodChannel(&registrar, "test/channel",
                          [](const std::string& method, const PluginJson& args, MethodResult result) {
                              // One handler covers the three ways to answer. "other" below matches
                              // neither name, so it takes the last branch.
                              if (method == "echo")
                                  result.success(args);
                              else if (method == "fail")
                                  result.error("broken", "It broke.", {{"why", 1}});
                              else
                                  result.notImplemented(method);
                          });

    EXPECT_EQ(call("echo", {{"text", "سلام"}, {"n", 2}}), (Json{{"text", "سلام"}, {"n", 2}}));

    const auto broken = failure("fail");
    EXPECT_EQ(broken.code(), "broken");
    EXPECT_EQ(broken.message(), "It broke.");
    EXPECT_EQ(broken.details(), (Json{{"why", 1}}));

    EXPECT_EQ(failure("other").code(), "notImplemented");
}

TEST_F(MessengerTest, AChannelWithoutPluginFailsAsMissing)
{
    EXPECT_EQ(failure("anything").code(), "channelMissing");
}

TEST_F(MessengerTest, APluginRepliesLaterAndOnlyOnce)
{
    // Moving the MethodResult out of the handler keeps the call open after the handler has
    // returned.
    std::optional<MethodResult> held;
    registerMethodChannel(
        &registrar, "test/channel",
        [&held](const std::string&, const PluginJson&, MethodResult result) { held.emplace(std::move(result)); });

    // The handler has already run when invoke() returns, before the task is awaited, so held can
    // be checked on the next line.
    auto task = channel.invoke("slow");
    ASSERT_TRUE(held.has_value());
    held->success(7);
    held->success(8); // dropped
    // The first answer stands: 7 comes back although 8 was offered before the task was awaited.
    EXPECT_EQ(test::awaitTask(std::move(task)), Json(7));
}

TEST_F(MessengerTest, ADroppedCallIsAnsweredWithAnError)
{
    // The MethodResult is destroyed unanswered when the handler returns. That must still produce a
    // reply, or the caller would wait forever.
    registerMethodChannel(&registrar, "test/channel", [](const std::string&, const PluginJson&, MethodResult) {});
    EXPECT_EQ(failure("ignored").code(), "noReply");
}

TEST_F(MessengerTest, MalformedTextIsAnErrorOnBothSides)
{
    bool reached = false;
    registerMethodChannel(&registrar, "test/channel",
                          [&reached](const std::string&, const PluginJson&, MethodResult result) {
                              reached = true;
                              result.success();
                          });
    std::optional<QByteArray> reply;
    // Goes round PlatformChannel, which would wrap the call in proper JSON. The reply arrives
    // before send() returns, as the checks below read it at once.
    messenger.send("test/channel", "not json", [&reply](std::optional<QByteArray> text) { reply = text; });
    EXPECT_FALSE(reached);
    EXPECT_THROW(PlatformChannel::decodeReply("test/channel", reply), PlatformChannelException);
    EXPECT_EQ(Json::parse(reply->toStdString())["error"]["code"], "malformedCall");

    // In turn: JSON that is no object, an object with neither result nor error, an error that is
    // no object, and text that is not JSON.
    for (const char* bad : {"[]", "{}", "{\"error\": 3}", "garbage"}) {
        try {
            PlatformChannel::decodeReply("c", QByteArray(bad));
            ADD_FAILURE() << bad;
        } catch (const PlatformChannelException& error) {
            EXPECT_EQ(error.code(), "malformedReply") << bad;
        }
    }
}

TEST_F(MessengerTest, EventsFlowBetweenListenAndCancel)
{
    // Registration returns a reference to the native end of the channel, kept here so that the
    // test can send events from that side.
    MethodChannel* native = nullptr;
    native =
        &registerMethodChannel(&registrar, "test/channel",
                               [](const std::string&, const PluginJson&, MethodResult result) { result.success(); });
    EXPECT_FALSE(native->sendEvent(1)); // nobody listens yet

    std::vector<Json> events;
    std::vector<QString> errors;
    test::awaitTask(
        channel.listen([&events](const Json& event) { events.push_back(event); },
                       [&errors](const PlatformChannelException& error) { errors.push_back(error.code()); }));
    // The return value tells whether a listener was there: true between listen and cancel, false
    // before and after.
    EXPECT_TRUE(native->sendEvent({{"kind", "wifi"}}));
    EXPECT_TRUE(native->sendStreamError("lost", "Lost."));
    test::awaitTask(channel.cancel());
    EXPECT_FALSE(native->sendEvent(2));

    EXPECT_EQ(events, (std::vector<Json>{Json{{"kind", "wifi"}}}));
    EXPECT_EQ(errors, std::vector<QString>{"lost"});
}

TEST(FakePlatformMessenger, AnswersWithTheReplySetForTheChannel)
{
    FakePlatformMessenger fake;
    const PlatformChannel channel(fake, "zendor/share");
    // The reply is the whole envelope; invoke() hands back only what stands under "result".
    fake.setReply("zendor/share", R"({"result": {"status": "copiedToClipboard"}})");

    const Json result = test::awaitTask(channel.invoke("share", {{"text", "t"}}));

    EXPECT_EQ(result, (Json{{"status", "copiedToClipboard"}}));
    // Stops the test here if nothing was sent, since front() on an empty list is undefined.
    ASSERT_EQ(fake.sent().size(), 1);
    EXPECT_EQ(Json::parse(fake.sent().front().message.toStdString()),
              (Json{{"method", "share"}, {"args", {{"text", "t"}}}}));
}

} // namespace
} // namespace zendor
