/*
 * Follows a push token from the messaging fake through PushTokenFollower and PushTokenService to
 * the loopback backend and into real preferences. The follower's callback notes the token in
 * reported and starts the service's send detached; the service then records in the preferences
 * whether that send failed. Tests therefore prepare answers and preferences first, start the
 * follower next, and wait for the asynchronous effects before they count requests. Several of them
 * also check that the token itself stays out of the log.
 */
#include "core/base/detached_task.h"
#include "core/firebase/push_token_follower.h"
#include "core/firebase/push_token_service.h"
#include "tests/firebase/push_fakes.h"
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/log_capture.h"

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

const QString kTokenPath = QStringLiteral("/api/v1/accounts/fcm-token-refresh/");

// The token report against the loopback backend, with real preferences.
class PushTokenTest : public ApiClientTest {
protected:
    PushTokenService makeService()
    {
        // The client and preferences are fetched through lambdas at the time of use. The empty
        // deviceId is what makes the request carry "device_id":"".
        return PushTokenService({.apiClient = [this] { return client; },
                                 .preferences = [this] { return stored.preferences; },
                                 .deviceId = {}});
    }

    PushTokenFollower* makeFollower()
    {
        auto* follower = new PushTokenFollower({messaging, [this] { return stored.preferences; },
                                                [this](const QString& token) {
                                                    // Noted before the send begins, so reported lists
                                                    // the attempts, whether or not the backend accepts
                                                    // them.
                                                    reported << token;
                                                    // Returns before the answer is in, so a test has to
                                                    // wait for the request or for the preference that
                                                    // changes with it.
                                                    startDetached(tokenService.sendPushToken(token));
                                                }},
                                               &owner);
        return follower;
    }

    std::shared_ptr<ApiClient> client{makeClient()};
    TemporaryPreferences stored;
    PushTokenService tokenService = makeService();
    std::shared_ptr<FakeMessagingFacility> messaging = std::make_shared<FakeMessagingFacility>();
    QStringList reported;
    // Parent of the followers. As the last member it is destroyed first, which removes them while
    // the messaging fake, service and preferences they use still exist.
    QObject owner;
};

TEST_F(PushTokenTest, SendsTheDeviceIdAndTokenAsAPut)
{
    server.answer(kTokenPath, ScriptedAnswer::json(200, R"({"data":null})"));
    EXPECT_TRUE(awaitTask(tokenService.sendPushToken("tok-A")));
    const auto requests = server.requests(kTokenPath);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(Json::parse(requests[0].body.toStdString()), Json::parse(R"({"device_id":"","fcm_token":"tok-A"})"));
}

TEST_F(PushTokenTest, OnlyTwoHundredTwoHundredOneAndTwoHundredTwoCountAsSent)
{
    // Being in the 2xx range is not enough: 203 and 204 count as failures like 400 and 500.
    const std::vector<std::pair<int, bool>> answers{{200, true},  {201, true},  {202, true}, {204, false},
                                                    {203, false}, {400, false}, {500, false}};
    for (const auto& [status, sent] : answers) {
        // With 200 the flag starts as true and must become false; with 400 it starts as false and
        // must become true. A send that left the flag alone would fail in either case.
        stored.preferences->setFirebaseTokenSendError(sent); // the opposite of what must follow
        server.answer(kTokenPath, ScriptedAnswer::json(status, status == 204 ? "" : "{}"));
        EXPECT_EQ(awaitTask(tokenService.sendPushToken("tok")), sent) << status;
        EXPECT_EQ(stored.preferences->firebaseTokenSendError(), !sent) << status;
    }
}

TEST_F(PushTokenTest, AFailureIsRememberedAndLoggedWithoutTheToken)
{
    // A separate client aimed at a loopback port where no server is expected, so the failure comes
    // from the connection and not from a status code.
    PushTokenService unreachable({.apiClient = [this] { return makeClient(std::chrono::seconds(5), "127.0.0.1:1"); },
                                  .preferences = [this] { return stored.preferences; },
                                  .deviceId = {}});
    LogCapture log;
    EXPECT_FALSE(awaitTask(unreachable.sendPushToken("secret-push-token")));
    EXPECT_TRUE(stored.preferences->firebaseTokenSendError());
    EXPECT_TRUE(log.contains("push token report failed: ")) << log.joined().toStdString();
    EXPECT_FALSE(log.contains("secret-push-token"));
}

TEST_F(PushTokenTest, WithTheSendErrorSetAtStartTheTokenIsSentOnce)
{
    server.answer(kTokenPath, ScriptedAnswer::json(200, "{}"));
    // Set before start, since the follower decides by this flag whether the token is sent at
    // start.
    stored.preferences->setFirebaseTokenSendError(true);
    makeFollower()->start();
    ASSERT_TRUE(server.waitForRequests(kTokenPath, 1));
    // The request reaches the server before its answer is handled; the cleared flag marks the end
    // of the whole send.
    ASSERT_TRUE(eventually([&] { return !stored.preferences->firebaseTokenSendError(); }));
    // Gives a mistaken second send the chance to appear before the requests are counted.
    drainEvents();
    EXPECT_EQ(server.requestCount(kTokenPath), 1);
    EXPECT_EQ(reported, QStringList{"device-token-1"});
}

TEST_F(PushTokenTest, WithoutASendErrorNothingIsSentAtStartAndTheFirstTokenIsOnlyStored)
{
    LogCapture log;
    makeFollower()->start();
    ASSERT_TRUE(eventually([&] { return stored.preferences->firebaseToken().has_value(); }));
    EXPECT_EQ(stored.preferences->firebaseToken(), "device-token-1");
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(server.requestCount(kTokenPath), 0);
    EXPECT_TRUE(log.contains("FCM Token: "));
    EXPECT_FALSE(log.contains("device-token-1"));
}

TEST_F(PushTokenTest, AReceivedTokenDoesNotReplaceAStoredOne)
{
    stored.preferences->setFirebaseToken("from-verification");
    makeFollower()->start();
    // Waiting for the token request and then draining lets the follower handle the answer; checked
    // any earlier, the stored token would be unchanged simply because nothing had happened yet.
    ASSERT_TRUE(eventually([&] { return messaging->tokenRequests == 1; }));
    drainEvents();
    EXPECT_EQ(stored.preferences->firebaseToken(), "from-verification");
}

TEST_F(PushTokenTest, ARefreshDuringTheFirstRunTutorialIsIgnored)
{
    stored.preferences->setFirebaseToken("old");
    makeFollower()->start();
    // Nothing has cleared the first-time flag in these new preferences, so the follower still sees
    // a first run.
    emit messaging->tokenRefreshed("during-tutorial");
    drainEvents();
    EXPECT_EQ(stored.preferences->firebaseToken(), "old");
    EXPECT_TRUE(reported.isEmpty());

    server.answer(kTokenPath, ScriptedAnswer::json(201, "{}"));
    stored.preferences->setFirstTimeInApp(false);
    LogCapture log;
    emit messaging->tokenRefreshed("after-tutorial");
    // No wait is needed here or for reported, since both are updated while the signal is being
    // emitted; only the request to the server takes time.
    EXPECT_EQ(stored.preferences->firebaseToken(), "after-tutorial");
    EXPECT_EQ(reported, QStringList{"after-tutorial"});
    ASSERT_TRUE(server.waitForRequests(kTokenPath, 1));
    EXPECT_TRUE(log.contains("FCM onTokenRefresh: "));
    EXPECT_FALSE(log.contains("after-tutorial"));
}

} // namespace
} // namespace zendor::test
