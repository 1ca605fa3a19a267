/*
 * Checks that a request begun under one account neither goes out again nor signs anyone out once
 * another account has signed in. Each test with a switch waits until the server has the request,
 * changes the tokens to B's and only then awaits the failure, which places the sign-in between
 * sending and answering. The last test leaves the account alone and shows that a refused refresh
 * then does sign out.
 */
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/eventually.h"

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// Account A's request outlives A: A logs out and B signs in before it would be sent again.
class ApiClientAccountSessionTest : public ApiClientTest {
protected:
    // Also called by hand between cases, to put A's tokens back after signInB().
    void SetUp() override
    {
        tokens->access = "access-a";
        tokens->refresh = "refresh-a";
    }

    void signInB() { tokens->signInAnother("access-b", "refresh-b"); }

    bool serverSawB() const
    {
        // B's tokens could leak in two ways: the access token in a header, the refresh token in a
        // body.
        for (const RecordedRequest& request : server.requests()) {
            if (request.header("authorization") == "Bearer access-b" ||
                request.body.contains(QByteArrayLiteral("refresh-b")))
                return true;
        }
        return false;
    }

    std::unique_ptr<ApiClient> client = makeClient(1s);
};

TEST_F(ApiClientAccountSessionTest, ARequestThatStallsAcrossTheNextSignInIsNotSentAgain)
{
    struct Case {
        const char* name;
        RequestType type;
    };
    const Case cases[] = {
        {"PUT", RequestType::put},
        {"GET", RequestType::get},
        {"DELETE", RequestType::delete_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A path per method keeps the request counts of the cases apart.
        const QString path = QStringLiteral("profile/%1/").arg(QLatin1String(c.name));
        server.answer(api(path), ScriptedAnswer::stalled());
        RequestOptions options;
        if (c.type != RequestType::get)
            options.data = RequestData(Json{{"first_name", "A"}});
        auto request = client->sendRequest(path, c.type, options);
        ASSERT_TRUE(server.waitForRequests(api(path), 1));
        signInB();
        const AppExceptionPtr failure = failureOf(std::move(request));
        // Reported as canceled: the stall ends without a second try under B's tokens.
        EXPECT_EQ(reasonOf(failure), AppNetworkExceptionReason::canceled);
        EXPECT_EQ(server.requestCount(api(path)), 1);
    }
    EXPECT_FALSE(serverSawB());
    server.releaseStalls();
}

TEST_F(ApiClientAccountSessionTest, A401AnsweredAfterTheNextSignInIsNotRepeatedWithItsToken)
{
    // The delay leaves time for B to sign in before the 401 arrives.
    server.answer(api("cart/3/"), ScriptedAnswer::json(401, R"({"detail":"expired"})").after(300ms));
    auto request = client->sendRequest("cart/3/", RequestType::delete_);
    ASSERT_TRUE(server.waitForRequests(api("cart/3/"), 1));
    signInB();
    EXPECT_NE(failureOf(std::move(request)), nullptr);
    EXPECT_EQ(server.requestCount(api("cart/3/")), 1);
    // A refresh now would spend B's token on A's request.
    EXPECT_EQ(server.requestCount(api("token/refresh/")), 0);
    EXPECT_FALSE(serverSawB());
}

TEST_F(ApiClientAccountSessionTest, ARefusedRefreshOfTheAccountBeforeLeavesTheNextSignedIn)
{
    server.answer(api("profile/"), ScriptedAnswer::json(401, R"({"detail":"expired"})"));
    // Here the switch falls into the refresh itself, so its refusal concerns a token that is no
    // longer stored.
    server.answer(api("token/refresh/"), ScriptedAnswer::json(401, R"({"detail":"refused"})").after(300ms));
    auto request = client->sendRequest("profile/", RequestType::get);
    ASSERT_TRUE(server.waitForRequests(api("token/refresh/"), 1));
    signInB();
    EXPECT_EQ(reasonOf(failureOf(std::move(request))), AppNetworkExceptionReason::unauthorized);
    EXPECT_EQ(logouts, 0);
    EXPECT_EQ(tokens->refresh, "refresh-b");
}

TEST_F(ApiClientAccountSessionTest, ARefusedRefreshOfTheStoredTokenStillSignsOut)
{
    server.answer(api("profile/"), ScriptedAnswer::json(401, R"({"detail":"expired"})"));
    server.answer(api("token/refresh/"), ScriptedAnswer::json(401, R"({"detail":"refused"})"));
    EXPECT_EQ(reasonOf(failureOf(client->sendRequest("profile/", RequestType::get))),
              AppNetworkExceptionReason::unauthorized);
    // The refused token is still the stored one, so the sign-out happens, and just once.
    EXPECT_EQ(logouts, 1);
}

} // namespace
} // namespace zendor::test
