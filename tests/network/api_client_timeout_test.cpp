#include "tests/network/api_client_fixture.h"

#include "tests/test_support/log_capture.h"
#include "tests/test_support/loopback_listeners.h"

#include <QDir>
#include <QElapsedTimer>

#include <functional>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// A client whose default time-out is short, so stalls end quickly.
class ApiClientTimeoutTest : public ApiClientTest {
protected:
    void TearDown() override { server.releaseStalls(); }

    static constexpr auto shortTimeout = 400ms;
    std::unique_ptr<ApiClient> client = makeClient(shortTimeout);
};

TEST_F(ApiClientTimeoutTest, OneTimeOutIsRepeatedTwoFailAsPlainAppException)
{
    server.answerSequence(api("once"), {ScriptedAnswer::stalled(), ScriptedAnswer::json(200, R"({"ok":1})")});
    EXPECT_EQ(awaitTask(client->sendRequest("once", RequestType::get)), Json::parse(R"({"ok":1})"));
    EXPECT_EQ(server.requestCount(api("once")), 2);

    server.answer(api("always"), ScriptedAnswer::stalled());
    for (const RequestType type : {RequestType::get, RequestType::put, RequestType::delete_}) {
        SCOPED_TRACE(zendorToText(type).toStdString());
        const int before = server.requestCount(api("always"));
        EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("always", type))));
        EXPECT_EQ(server.requestCount(api("always")) - before, 2);
    }
}

TEST_F(ApiClientTimeoutTest, APostThatReachedTheServerIsNeverSentTwice)
{
    server.answer(api("orders/"), ScriptedAnswer::stalled());
    RequestOptions options;
    options.data = Json{{"package", 3}};
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("orders/", RequestType::post, options))));
    EXPECT_EQ(server.requestCount(api("orders/")), 1);
}

TEST_F(ApiClientTimeoutTest, APostOverAReusedConnectionIsNeverSentTwice)
{
    // A kept-alive connection emits neither a connect nor a handshake for the next request:
    // it was open all along, with or without a body.
    server.answer(api("warm"), ScriptedAnswer::json(200, "{}"));
    server.answer(api("orders/"), ScriptedAnswer::stalled());
    RequestOptions withBody;
    withBody.data = Json{{"package", 3}};
    for (const std::optional<RequestData>& data : {std::optional<RequestData>(), withBody.data}) {
        SCOPED_TRACE(data ? "with a body" : "without a body");
        EXPECT_EQ(awaitTask(client->sendRequest("warm", RequestType::get)), Json::object());
        const int before = server.requestCount(api("orders/"));
        RequestOptions options;
        options.data = data;
        EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("orders/", RequestType::post, options))));
        EXPECT_EQ(server.requestCount(api("orders/")) - before, 1);
    }
}

TEST_F(ApiClientTimeoutTest, APostWhoseConnectionNeverOpenedIsRepeated)
{
    // TCP connects but the TLS handshake never completes: the request never left.
    const auto silent = LoopbackListener::accepting(QHostAddress("127.0.0.1"));
    const auto toSilent = makeClient(shortTimeout, QStringLiteral("127.0.0.1:%1").arg(silent.port()));
    const LogCapture log;
    RequestOptions options;
    options.data = Json{{"package", 3}};
    EXPECT_TRUE(isExactly<AppException>(failureOf(toSilent->sendRequest("orders/", RequestType::post, options))));
    EXPECT_EQ(log.lines().filter("send request").size(), 2) << log.joined().toStdString();
}

TEST_F(ApiClientTimeoutTest, APerRequestTimeOutAppliesToThatRequestAlone)
{
    // Answers after twice the default time-out: only a longer time-out of its own lets it through.
    server.answer(api("detail"), ScriptedAnswer::json(200, R"({"ok":1})").after(2 * shortTimeout));
    RequestOptions longer;
    longer.timeout = 5s;
    EXPECT_EQ(awaitTask(client->sendRequest("detail", RequestType::get, longer)), Json::parse(R"({"ok":1})"));

    // A shorter time-out that failed must not stay behind for the next request.
    server.answer(api("quick"), ScriptedAnswer::stalled());
    RequestOptions shorter;
    shorter.timeout = 50ms;
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("quick", RequestType::get, shorter))));
    server.answer(api("normal"), ScriptedAnswer::json(200, "{}").after(shortTimeout / 2));
    EXPECT_EQ(awaitTask(client->sendRequest("normal", RequestType::get)), Json::object());
    EXPECT_EQ(server.requestCount(api("normal")), 1);

    // And the longer one does not stay either: the default still ends a stall.
    server.answer(api("stuck"), ScriptedAnswer::stalled());
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("stuck", RequestType::get))));
}

} // namespace
} // namespace zendor::test
