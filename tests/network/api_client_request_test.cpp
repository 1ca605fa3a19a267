/*
 * Checks single requests from both sides: what the server receives for a given method, query, body
 * and token, and what the caller gets back for good answers, error statuses, broken bodies,
 * foreign certificates and cancellation. The usual path is to script an answer, await sendRequest
 * and read the server's last recorded request. Tests that loop over cases reuse one client, so
 * changes to the token store between calls take effect on the next request.
 */
#include "tests/network/api_client_fixture.h"

#include <QFile>

namespace zendor::test {
namespace {

using Body = ScriptedAnswer::Body;

class ApiClientRequestTest : public ApiClientTest {
protected:
    std::unique_ptr<ApiClient> client = makeClient();
};

TEST_F(ApiClientRequestTest, BaseAddressIsHttpsHostApiVersion)
{
    // The base ends with a slash, and the address test below relies on it when it appends paths
    // directly.
    EXPECT_EQ(client->baseUrl().toString(), "https://" + server.hostAndPort() + "/api/v1/");
}

TEST_F(ApiClientRequestTest, SendsMethodQueryAndJsonBodyButNeverABodyWithGet)
{
    // The body is set for all four methods; carriesBody says whether it should arrive.
    struct Case {
        RequestType type;
        const char* verb;
        bool carriesBody;
    };
    const Case cases[] = {{RequestType::post, "POST", true},
                          {RequestType::get, "GET", false},
                          {RequestType::put, "PUT", true},
                          {RequestType::delete_, "DELETE", true}};
    server.answer(api("items/"), ScriptedAnswer::json(200, R"({"data":{"id":7}})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        RequestOptions options;
        // The list becomes one item per element, ids=1 and ids=2, and the null value stays as a
        // key without text instead of being left out.
        options.queryParameters = Json{{"page", 2}, {"search", "ab"}, {"ids", {1, 2}}, {"none", nullptr}};
        options.data = Json{{"phone", "989121234567"}, {"note", nullptr}};
        const Json body = awaitTask(client->sendRequest("items/", c.type, options));
        EXPECT_EQ(body, Json::parse(R"({"data":{"id":7}})"));

        // Taken right after the await, so the last request is the one of this case.
        const RecordedRequest seen = server.requests().last();
        EXPECT_EQ(seen.method, c.verb);
        EXPECT_EQ(seen.query.queryItemValue("page"), "2");
        EXPECT_EQ(seen.query.queryItemValue("search"), "ab");
        EXPECT_EQ(seen.query.allQueryItemValues("ids"), (QStringList{"1", "2"}));
        EXPECT_TRUE(seen.query.hasQueryItem("none"));
        if (c.carriesBody) {
            // A null in the body is sent as null, so the server can tell a cleared field from one
            // that was not mentioned.
            EXPECT_EQ(Json::parse(seen.body.toStdString()), Json::parse(R"({"phone":"989121234567","note":null})"));
            EXPECT_TRUE(seen.header("content-type").startsWith("application/json"));
        } else {
            EXPECT_TRUE(seen.body.isEmpty());
            // A GET may leave the length out or give it as 0; any other value would announce a
            // body.
            EXPECT_FALSE(seen.hasHeader("content-length") && seen.header("content-length") != "0");
            EXPECT_FALSE(seen.hasHeader("content-type"));
        }
    }
}

TEST_F(ApiClientRequestTest, QueryTextReachesTheServerUnchanged)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // Values that change if they are sent unescaped: in "C++ 100%41" a form decoder would read
    // each plus as a space and %41 as the letter A.
    const Case cases[] = {{"search", "C++ 100%41"},    {"a&b", "x=1&y=2"},      {"k=v", "=="},
                          {"spaces", "  two  words "}, {"persian", "ریاضی ۱۲"}, {"percent", "%"}};
    server.answer(api("items/"), ScriptedAnswer::json(200, "{}"));
    Json query = Json::object();
    for (const Case& c : cases)
        query[c.key] = c.value;
    RequestOptions options;
    options.queryParameters = query;
    awaitTask(client->sendRequest("items/", RequestType::get, options));

    const RecordedRequest seen = server.requests().last();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Compares the decoded parameters and expects exactly one value per key, so leading and
        // double spaces must survive as well.
        EXPECT_EQ(seen.params.values(QString::fromUtf8(c.key)), QStringList{QString::fromUtf8(c.value)});
    }
    // Catches text that was split: an unescaped "x=1&y=2" would add a parameter y.
    EXPECT_EQ(seen.params.size(), std::size(cases));
}

TEST_F(ApiClientRequestTest, AuthorizationOnlyWithAStoredToken)
{
    server.answer(api("me/"), ScriptedAnswer::json(200, "{}"));
    awaitTask(client->sendRequest("me/", RequestType::get));
    EXPECT_FALSE(server.requests().last().hasHeader("authorization"));

    // Set on the store after the client was built and used once: the token is read for each
    // request, not kept from the first.
    tokens->access = "tok-1";
    awaitTask(client->sendRequest("me/", RequestType::get));
    EXPECT_EQ(server.requests().last().header("authorization"), "Bearer tok-1");
}

TEST_F(ApiClientRequestTest, WholeAnswerGivesStatusAndBody)
{
    server.answer(api("accounts/fcm-token-refresh/"), ScriptedAnswer::json(201, R"({"ok":true})"));
    const ApiResponse response =
        awaitTask(client->sendRequestForResponse("accounts/fcm-token-refresh/", RequestType::post));
    // sendRequest returns the body alone; this call also tells a 201 from a 200.
    EXPECT_EQ(response.statusCode, 201);
    EXPECT_EQ(response.data, Json::parse(R"({"ok":true})"));
}

TEST_F(ApiClientRequestTest, FormDataSendsTextFieldsAndFileParts)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath("avatar.png");
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
    // Closing writes out the buffered bytes, so the upload below finds the whole file.
    file.close();
    server.answer(api("profile/"), ScriptedAnswer::json(200, "{}"));

    RequestOptions textOnly;
    textOnly.asFormData = true;
    // Form fields are text: the number 20 arrives as "20", and the null city as a part that is
    // present but empty.
    textOnly.data = Json{{"first_name", "علی"}, {"age", 20}, {"city", nullptr}};
    awaitTask(client->sendRequest("profile/", RequestType::put, textOnly));
    const RecordedRequest texts = server.requests().last();
    EXPECT_TRUE(texts.header("content-type").startsWith("multipart/form-data"));
    EXPECT_EQ(texts.formParts.value("first_name").content, QString("علی").toUtf8());
    EXPECT_EQ(texts.formParts.value("age").content, "20");
    ASSERT_TRUE(texts.formParts.contains("city"));
    EXPECT_EQ(texts.formParts.value("city").content, "");

    RequestOptions withFile;
    withFile.asFormData = true;
    // FormData is for mixing fields with files; plain Json, as above, is enough when there are
    // only texts.
    withFile.data = FormData{{{"first_name", Json("Ali")}, {"avatar", FormFile{photo}}}};
    awaitTask(client->sendRequest("profile/", RequestType::put, withFile));
    const RecordedRequest withPhoto = server.requests().last();
    EXPECT_EQ(withPhoto.formParts.value("first_name").content, "Ali");
    const RecordedFormPart avatar = withPhoto.formParts.value("avatar");
    // Only the last segment of the path is sent, so the server does not learn the local folder.
    EXPECT_EQ(avatar.fileName, "avatar.png");
    EXPECT_EQ(avatar.contentType, "application/octet-stream");
    EXPECT_EQ(avatar.content, "PNGDATA");

    RequestOptions notAMap;
    notAMap.asFormData = true;
    // An array has no field names to use for the parts, so the call fails with the plain
    // exception.
    notAMap.data = Json::array({1, 2});
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("profile/", RequestType::put, notAMap))));
}

TEST_F(ApiClientRequestTest, FailuresBecomeTheFamilyMembers)
{
    server.answer(api("missing"), ScriptedAnswer::json(404, R"({"metadata":{"error":{"detail":"x"}}})"));
    server.answer(api("busy"), ScriptedAnswer::json(429, "{}"));
    server.answer(api("broken"), ScriptedAnswer::json(500, "oops"));
    server.answer(api("dropped"), ScriptedAnswer::json(200, QByteArray(4000, 'a')).with(Body::dropped));
    server.answer(api("notjson"), ScriptedAnswer::json(200, "<html>"));

    struct Case {
        const char* path;
        // No reason means that the failure is not a network exception, because no usable answer
        // arrived: the connection dropped or the body was not JSON.
        std::optional<AppNetworkExceptionReason> reason;
        std::optional<int> status;
    };
    const Case cases[] = {
        {"missing", AppNetworkExceptionReason::responseError, 404},
        {"busy", AppNetworkExceptionReason::tooManyRequests, 429},
        {"broken", AppNetworkExceptionReason::responseError, 500},
        {"dropped", std::nullopt, std::nullopt},
        {"notjson", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const AppExceptionPtr failure = failureOf(client->sendRequest(c.path, RequestType::get));
        ASSERT_TRUE(failure);
        // The exact type matters here, since the exceptions with a reason belong to the same
        // family.
        if (!c.reason) {
            EXPECT_TRUE(isExactly<AppException>(failure));
            continue;
        }
        const auto* response = dynamic_cast<const AppNetworkResponseException*>(failure.get());
        ASSERT_TRUE(response);
        EXPECT_EQ(response->reason(), *c.reason);
        EXPECT_EQ(response->statusCode(), c.status);
    }
    const AppExceptionPtr notFound = failureOf(client->sendRequest("missing", RequestType::get));
    const auto* missing = dynamic_cast<const AppNetworkResponseException*>(notFound.get());
    // The error's body travels with the exception, so a caller can read the server's own
    // explanation from it.
    ASSERT_TRUE(missing && missing->data());
    EXPECT_EQ((*missing->data())["metadata"]["error"]["detail"], "x");
}

TEST_F(ApiClientRequestTest, UntrustedCertificateFailsAsPlainAppException)
{
    const TestHttpsServer stranger; // its own CA, which the client does not trust
    // Only the address changes: the client still trusts the CA of the fixture's server, so the
    // handshake with the stranger fails.
    const auto toStranger = makeClient(std::chrono::seconds(5), stranger.hostAndPort());
    const AppExceptionPtr failure = failureOf(toStranger->sendRequest("x", RequestType::get));
    EXPECT_TRUE(isExactly<AppException>(failure));
    // The request, with any token it might carry, must not leave before the certificate is
    // accepted.
    EXPECT_TRUE(stranger.requests().isEmpty());
}

TEST_F(ApiClientRequestTest, CancellationFailsWithCanceled)
{
    server.answer(api("slow"), ScriptedAnswer::stalled());
    auto token = CancelToken::create();
    RequestOptions options;
    options.cancelToken = token;
    auto task = client->sendRequest("slow", RequestType::get, options);
    // Makes sure the request is already at the server, so the cancel meets one in progress and not
    // one still waiting to be sent.
    ASSERT_TRUE(server.waitForRequests(api("slow"), 1));
    token->cancel();
    EXPECT_EQ(reasonOf(failureOf(std::move(task))), AppNetworkExceptionReason::canceled);

    // An already cancelled token sends nothing.
    EXPECT_EQ(reasonOf(failureOf(client->sendRequest("slow", RequestType::get, options))),
              AppNetworkExceptionReason::canceled);
    // Still the one request from before: the second call failed without reaching the server.
    EXPECT_EQ(server.requestCount(api("slow")), 1);
    // Lets go of the answer that is still held back, now that nobody waits for it.
    server.releaseStalls();
}

// Pictures fetched beside the client (the backend's photos) carry the token only to the backend.
TEST_F(ApiClientRequestTest, TheTokenGoesOnlyToAddressesUnderTheApiBase)
{
    const QString base = client->baseUrl().toString();
    // The host and path match the base and only the port is one higher, so comparing hosts alone
    // would give the token away.
    const QString otherPort = QStringLiteral("https://127.0.0.1:%1/api/v1/x").arg(server.port() + 1);
    struct Case {
        const char* name;
        QString url;
        bool carriesToken;
    };
    const Case cases[] = {
        {"a photo of the backend", base + QStringLiteral("accounts/profile/photo/3"), true},
        {"another host", QStringLiteral("https://pictures.example/api/v1/accounts/profile/photo/3"), false},
        {"another port of the same host", otherPort, false},
        {"the same host outside the API", client->baseUrl().resolved(QUrl(QStringLiteral("/media/a.png"))).toString(),
         false},
        {"plain http to the same host", QString(base).replace(QStringLiteral("https:"), QStringLiteral("http:")),
         false},
    };
    // A token is stored for all cases, so an empty result can come only from the address.
    tokens->access = "secret-access";
    for (const Case& c : cases)
        EXPECT_EQ(client->authorizationFor(QUrl(c.url)), c.carriesToken ? "Bearer secret-access" : "") << c.name;
    // With the token gone, even an address under the base gets an empty value, not a "Bearer "
    // without a token.
    tokens->access.reset();
    EXPECT_EQ(client->authorizationFor(QUrl(base + QStringLiteral("accounts/profile/photo/3"))), "")
        << "signed out, no header";
}

} // namespace
} // namespace zendor::test
