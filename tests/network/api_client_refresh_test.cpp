/*
 * Checks how the client recovers from a 401: it refreshes the tokens, repeats the request and
 * gives up when that does not help. The fixture's server judges requests by their Authorization
 * header, so a test only picks the stored tokens and the refresh answer, sends a request and then
 * looks at the tokens, the request counts and the logouts. Refreshes are shared between requests,
 * and a renewed pair is stored only if it is complete and the tokens it was asked for are still
 * there.
 */
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/eventually.h"

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// The server accepts only the access token "new"; the refresh endpoint is scripted per test.
class ApiClientRefreshTest : public ApiClientTest {
protected:
    // The handler looks at the header of each request, so one path gives 401 to the first attempt
    // and 200 to the repeat without a scripted sequence. Two paths let two requests be counted
    // apart.
    void SetUp() override
    {
        for (const char* path : {"a/", "b/"}) {
            server.answerWith(api(path), [](const RecordedRequest& r) {
                return r.header("authorization") == "Bearer new" ? ScriptedAnswer::json(200, R"({"ok":1})")
                                                                 : ScriptedAnswer::json(401, R"({"detail":"expired"})");
            });
        }
    }

    // Replaces the refresh answer, so a loop can call it once per case.
    void refreshAnswers(ScriptedAnswer answer) { server.answer(api("token/refresh/"), std::move(answer)); }
    // Counts from the start of the test, across all cases of a loop.
    int refreshes() const { return server.requestCount(api("token/refresh/")); }

    std::unique_ptr<ApiClient> client = makeClient();
};

TEST_F(ApiClientRefreshTest, RefreshesOnceAndRepeatsWithTheNewToken)
{
    tokens->access = "old";
    tokens->refresh = "r1";
    refreshAnswers(ScriptedAnswer::json(200, R"({"access":"new","refresh":"r2"})"));

    EXPECT_EQ(awaitTask(client->sendRequest("a/", RequestType::get)), Json::parse(R"({"ok":1})"));
    EXPECT_EQ(refreshes(), 1);
    // The refresh must send the token that was stored before it, not the one it brings.
    EXPECT_EQ(Json::parse(server.requests(api("token/refresh/")).first().body.toStdString()),
              Json::parse(R"({"refresh":"r1"})"));
    EXPECT_EQ(tokens->access, "new");
    EXPECT_EQ(tokens->refresh, "r2");
    const auto attempts = server.requests(api("a/"));
    // The first attempt with "old" and the repeat with "new"; a third would mean that the client
    // repeats more than once.
    ASSERT_EQ(attempts.size(), 2);
    EXPECT_EQ(attempts[1].header("authorization"), "Bearer new");
    EXPECT_FALSE(client->isRefreshing());
}

TEST_F(ApiClientRefreshTest, A401WithoutAuthorizationStartsARefresh)
{
    // Nothing is stored, so the first attempt goes out without the header and the refresh sends
    // null; a missing token does not stop the client from asking.
    refreshAnswers(ScriptedAnswer::json(200, R"({"access":"new","refresh":"r2"})"));
    EXPECT_EQ(awaitTask(client->sendRequest("a/", RequestType::get)), Json::parse(R"({"ok":1})"));
    EXPECT_FALSE(server.requests(api("a/")).first().hasHeader("authorization"));
    EXPECT_EQ(Json::parse(server.requests(api("token/refresh/")).first().body.toStdString()),
              Json::parse(R"({"refresh":null})"));
}

TEST_F(ApiClientRefreshTest, NearlySimultaneous401sShareOneRefreshAndBothRepeat)
{
    tokens->access = "old";
    tokens->refresh = "r1";
    // The slow refresh makes sure the second 401 arrives while the first refresh runs.
    refreshAnswers(ScriptedAnswer::json(200, R"({"access":"new","refresh":"r2"})").after(300ms));

    // Both requests are started before either is awaited. Awaiting the first one here would finish
    // its refresh before the second gets its 401.
    auto first = client->sendRequest("a/", RequestType::get);
    auto second = client->sendRequest("b/", RequestType::get);
    EXPECT_EQ(awaitTask(std::move(first)), Json::parse(R"({"ok":1})"));
    EXPECT_EQ(awaitTask(std::move(second)), Json::parse(R"({"ok":1})"));
    EXPECT_EQ(refreshes(), 1);
    for (const char* path : {"a/", "b/"}) {
        const auto attempts = server.requests(api(path));
        ASSERT_EQ(attempts.size(), 2) << path;
        EXPECT_EQ(attempts[1].header("authorization"), "Bearer new");
    }
}

TEST_F(ApiClientRefreshTest, A401WithAnOutdatedTokenRepeatsWithoutRefreshing)
{
    tokens->access = "old";
    server.answerWith(api("a/"), [this](const RecordedRequest& r) {
        // Runs after the request left with "old" and before its 401 is sent, so the client finds a
        // stored token that differs from the one refused.
        tokens->access = "new"; // another request renewed the tokens meanwhile
        return r.header("authorization") == "Bearer new" ? ScriptedAnswer::json(200, "{}")
                                                         : ScriptedAnswer::json(401, "{}");
    });
    awaitTask(client->sendRequest("a/", RequestType::get));
    // The newer token is tried as it is; a refresh here would use up a refresh token for nothing.
    EXPECT_EQ(refreshes(), 0);
    EXPECT_EQ(server.requestCount(api("a/")), 2);
}

TEST_F(ApiClientRefreshTest, AnIncompleteRefreshAnswerStoresNothingAndFailsUnauthorized)
{
    // In turn: no access token, no refresh token, an access token that is not a string, and an
    // answer that is not an object.
    for (const char* answer : {R"({"refresh":"r2"})", R"({"access":"new"})", R"({"access":5,"refresh":"r2"})", "[]"}) {
        SCOPED_TRACE(answer);
        tokens->access = "old";
        tokens->refresh = "r1";
        refreshAnswers(ScriptedAnswer::json(200, answer));
        const AppExceptionPtr failure = failureOf(client->sendRequest("a/", RequestType::get));
        EXPECT_TRUE(isExactly<AppNetworkException>(failure));
        EXPECT_EQ(reasonOf(failure), AppNetworkExceptionReason::unauthorized);
        // Half a pair must not be kept either: with {"access":"new"} the old access token stays
        // too.
        EXPECT_EQ(tokens->access, "old");
        EXPECT_EQ(tokens->refresh, "r1");
    }
    // The refresh endpoint answered 200, so the session was not rejected and the user stays signed
    // in.
    EXPECT_EQ(logouts, 0);
}

// The renewed pair belongs to the session it renewed: after a logout, or another account's
// sign-in, while the refresh was out, it is dropped and nothing of the account before returns.
TEST_F(ApiClientRefreshTest, ARefreshAnsweredAfterTheSessionChangedStoresNothing)
{
    // No value stands for a logout; a value is the refresh token of the account that signed in
    // next.
    const std::optional<QString> storedMeanwhile[] = {std::nullopt, QString("b-refresh")};
    for (const std::optional<QString>& meanwhile : storedMeanwhile) {
        SCOPED_TRACE(meanwhile.value_or("signed out").toStdString());
        tokens->access = "old";
        tokens->refresh = "r1";
        refreshAnswers(ScriptedAnswer::json(200, R"({"access":"new","refresh":"r2"})").after(200ms));
        const int before = refreshes();
        auto request = client->sendRequest("a/", RequestType::get);
        // The tokens may change only once the refresh is under way. Waiting for the count to rise
        // above the value read before puts the change within the 200 ms in which the answer is
        // held back.
        ASSERT_TRUE(eventually([this, before] { return refreshes() > before; }));
        // The tokens are assigned directly and the session number does not move, so the client has
        // to notice the change from the tokens themselves.
        tokens->access = meanwhile ? std::optional<QString>("b-access") : std::nullopt;
        tokens->refresh = meanwhile;
        EXPECT_EQ(reasonOf(failureOf(std::move(request))), AppNetworkExceptionReason::unauthorized);
        EXPECT_EQ(tokens->access, meanwhile ? std::optional<QString>("b-access") : std::nullopt);
        EXPECT_EQ(tokens->refresh, meanwhile);
    }
}

TEST_F(ApiClientRefreshTest, ARefreshOtherThan200Fails)
{
    tokens->access = "old";
    // The pair is complete, so only the status 201 can be the reason to refuse it.
    refreshAnswers(ScriptedAnswer::json(201, R"({"access":"new","refresh":"r2"})"));
    EXPECT_EQ(reasonOf(failureOf(client->sendRequest("a/", RequestType::get))),
              AppNetworkExceptionReason::unauthorized);
    EXPECT_EQ(tokens->access, "old");
}

TEST_F(ApiClientRefreshTest, ARejectedRefreshLogsOutOnlyWhenARefreshTokenIsStored)
{
    struct Case {
        std::optional<QString> refresh;
        int logouts;
    };
    // An empty refresh token counts as none: without a session to end, a rejected refresh only
    // fails the request.
    const Case cases[] = {{QString("r1"), 1}, {QString(""), 0}, {std::nullopt, 0}};
    refreshAnswers(ScriptedAnswer::json(401, R"({"detail":"refresh expired"})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refresh.value_or("none").toStdString());
        // The callback adds to one counter for the whole test, so it starts again at 0 for each
        // case.
        logouts = 0;
        tokens->access = "old";
        tokens->refresh = c.refresh;
        const AppExceptionPtr failure = failureOf(client->sendRequest("a/", RequestType::get));
        EXPECT_EQ(reasonOf(failure), AppNetworkExceptionReason::unauthorized);
        EXPECT_EQ(logouts, c.logouts);
    }
}

TEST_F(ApiClientRefreshTest, A401AfterTheRefreshFailsUnauthorizedWithoutAnotherRefresh)
{
    tokens->access = "old";
    // The refresh itself succeeds, but the server does not accept "still-wrong", so the repeat
    // gets a 401 as well.
    refreshAnswers(ScriptedAnswer::json(200, R"({"access":"still-wrong","refresh":"r2"})"));
    const AppExceptionPtr failure = failureOf(client->sendRequest("a/", RequestType::get));
    EXPECT_TRUE(isExactly<AppNetworkException>(failure));
    EXPECT_EQ(reasonOf(failure), AppNetworkExceptionReason::unauthorized);
    EXPECT_EQ(refreshes(), 1);
    // One attempt with "old" and one with "still-wrong". A second refresh after that could go on
    // without end.
    EXPECT_EQ(server.requestCount(api("a/")), 2);
}

} // namespace
} // namespace zendor::test
