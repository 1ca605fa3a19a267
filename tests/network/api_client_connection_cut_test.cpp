/*
 * Puts a TLS proxy between the API client and the loopback server to check what the server
 * receives when a connection is cut and which certificates the client accepts. A test starts a
 * proxy on the server's port, builds a client that takes its host and CA file from that proxy, and
 * scripts the answer on the server itself. The verdict comes from the caller's result together
 * with the request count on the server.
 */
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/resetting_tls_proxy.h"

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// The client talks to the server through a proxy of ours, trusting only the proxy's CA.
class ApiClientThroughProxyTest : public ApiClientTest {
protected:
    std::unique_ptr<ApiClient> clientThrough(const ResettingTlsProxy& proxy)
    {
        // Only the host and the CA change, so answers are still scripted and requests still
        // counted on the server behind the proxy.
        ApiClientSettings settings = loopbackClientSettings(server, downloads.path());
        settings.api.domain = proxy.hostAndPort();
        settings.trustedCaFile = proxy.caFilePath();
        return std::make_unique<ApiClient>(settings, tokens, [this] { ++logouts; });
    }
};

// Qt's HTTP channel sends a request again when its connection closes before the answer: a POST
// the server has acted on must not reach it again.
TEST_F(ApiClientThroughProxyTest, APostWhoseConnectionIsCutReachesTheServerOnce)
{
    struct Case {
        const char* name;
        std::optional<RequestData> data;
    };
    const Case cases[] = {
        {"with a JSON body", RequestData(Json{{"amount", 50}})},
        {"without a body", std::nullopt},
    };
    ResettingTlsProxy proxy(server.port());
    proxy.setMode(ResettingTlsProxy::Mode::resetBeforeAnswer);
    const std::unique_ptr<ApiClient> client = clientThrough(proxy);
    tokens->access = "a";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path per case, such as wallet/charge/with-a-JSON-body, keeps the request counts of the
        // cases apart.
        const QString path = QStringLiteral("wallet/charge/") + QString::fromLatin1(c.name).replace(' ', '-');
        server.answer(api(path), ScriptedAnswer::json(200, R"({"balance":50})"));
        // One proxy serves both cases and its count adds up, so only the difference belongs to
        // this case.
        const int resetsBefore = proxy.resets();
        RequestOptions options;
        options.data = c.data;
        const AppExceptionPtr failure = failureOf(client->sendRequest(path, RequestType::post, options));
        EXPECT_NE(failure, nullptr);
        EXPECT_EQ(proxy.resets(), resetsBefore + 1);
        // The count of 1 shows that the POST did arrive before the cut and that it was not
        // repeated; 0 or 2 would both be wrong.
        EXPECT_EQ(server.requestCount(api(path)), 1);
    }
}

TEST_F(ApiClientThroughProxyTest, AnswersPassWhileTheConnectionHolds)
{
    // Counterpart of the test above: without the reset mode the same route delivers the answer, so
    // the failure there comes from the cut.
    ResettingTlsProxy proxy(server.port());
    const std::unique_ptr<ApiClient> client = clientThrough(proxy);
    server.answer(api("tickets/"), ScriptedAnswer::json(200, R"({"id":7})"));
    RequestOptions options;
    options.data = RequestData(Json{{"text", "سلام"}});
    EXPECT_EQ(awaitTask(client->sendRequest("tickets/", RequestType::post, options)), Json::parse(R"({"id":7})"));
    ASSERT_EQ(server.requestCount(api("tickets/")), 1);
    EXPECT_EQ(Json::parse(server.requests(api("tickets/")).first().body.toStdString()),
              Json::parse(R"({"text":"سلام"})"));
}

// RFC 6125: once a certificate has alternative names, a matching common name does not count.
TEST_F(ApiClientThroughProxyTest, OnlyACertificateThatNamesTheHostIsSentTheRequest)
{
    struct Case {
        const char* name;
        CertificateNames names;
        bool accepted;
    };
    const Case cases[] = {
        {"the host among the alternative names", CertificateNames::hostInAltNames, true},
        {"the host as common name, no alternative names", CertificateNames::commonNameOnly, true},
        {"the host as common name, another host as alternative name", CertificateNames::anotherHostInAltNames, false},
    };
    server.answer(api("profile/"), ScriptedAnswer::json(200, R"({"ok":1})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.requestCount(api("profile/"));
        // The names are fixed when the proxy is constructed, so each case needs its own proxy, and
        // a client made after it to read its address and CA file.
        ResettingTlsProxy proxy(server.port(), c.names);
        const std::unique_ptr<ApiClient> client = clientThrough(proxy);
        const AppExceptionPtr failure = failureOf(client->sendRequest("profile/", RequestType::get));
        EXPECT_EQ(failure == nullptr, c.accepted);
        // A refused certificate must stop the request before it is sent, not merely fail the call
        // afterwards.
        EXPECT_EQ(server.requestCount(api("profile/")), before + (c.accepted ? 1 : 0));
    }
}

} // namespace
} // namespace zendor::test
