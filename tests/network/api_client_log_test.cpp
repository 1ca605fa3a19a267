/*
 * Captures what the client logs while it talks to the loopback server and checks three things:
 * secrets stay out of the log, answers nested too deeply are refused, and long answers are
 * shortened with their full size noted. The server's answers are scripted first and the capture is
 * opened just before the requests, so the lines read afterwards come from them.
 */
#include "tests/network/api_client_fixture.h"

#include "tests/test_support/log_capture.h"

namespace zendor::test {
namespace {

// Runs a sign-in, a push-token report and a refreshed request, and reads every line logged.
TEST_F(ApiClientTest, LogsNeverCarrySecrets)
{
    const auto client = makeClient();
    const QString base = client->baseUrl().toString();
    server.answer(api("accounts/login/"), ScriptedAnswer::json(200, R"({"data":{"code":"493817"}})"));
    server.answer(api("accounts/verify/"),
                  ScriptedAnswer::json(200, R"({"data":{"access":"ACCESS-ONE","refresh":"REFRESH-ONE"}})"));
    server.answer(api("accounts/fcm-token-refresh/"), ScriptedAnswer::json(200, R"({"data":{"token":"PUSH-TOKEN"}})"));
    server.answer(api("token/refresh/"),
                  ScriptedAnswer::json(200, R"({"access":"ACCESS-TWO","refresh":"REFRESH-TWO"})"));
    server.answer(api("accounts/wallet/"),
                  ScriptedAnswer::json(200, R"({"data":{"wallet_balance":1,"user_card_number":"6037-9900-1111-2222",
                      "card_number":"5022-2910-3333-4444","national_code":"0012345678"}})"));
    // The 401 comes first, so this one call logs a refused request, a token refresh and a repeated
    // request.
    server.answerSequence(api("me/"),
                          {ScriptedAnswer::json(401, "{}"), ScriptedAnswer::json(200, R"({"data":{"name":"Sara"}})")});

    const LogCapture log;
    RequestOptions login;
    login.data = Json{{"phone", "989121234567"}};
    awaitTask(client->sendRequest("accounts/login/", RequestType::post, login));
    RequestOptions verify;
    verify.data = Json{{"phone", "989121234567"}, {"code", "493817"}, {"fcm_token", "PUSH-TOKEN"}};
    awaitTask(client->sendRequest("accounts/verify/", RequestType::post, verify));
    // The test stores the pair from the verify answer itself; the later requests then carry an
    // Authorization header, and the refresh has a token to send.
    tokens->access = "ACCESS-ONE";
    tokens->refresh = "REFRESH-ONE";
    RequestOptions push;
    push.data = Json{{"fcm_token", "PUSH-TOKEN"}};
    awaitTask(client->sendRequestForResponse("accounts/fcm-token-refresh/", RequestType::post, push));
    awaitTask(client->sendRequest("me/", RequestType::get));
    awaitTask(client->sendRequest("accounts/wallet/", RequestType::get));

    const QString all = log.joined();
    // Card numbers are searched by their first eight digits, so a log that hides only the end of a
    // number fails too. The header's name is searched in both spellings.
    for (const char* secret : {"ACCESS-ONE", "REFRESH-ONE", "ACCESS-TWO", "REFRESH-TWO", "PUSH-TOKEN", "493817",
                               "Bearer", "Authorization", "authorization", "6037-9900", "5022-2910", "0012345678"})
        EXPECT_FALSE(all.contains(secret)) << secret << " in:\n" << all.toStdString();

    // The colons and commas of this line are full-width characters, except the colon inside the
    // base URL, so a retyped ASCII version would not match.
    EXPECT_TRUE(log.lines().contains("send request：path:accounts/login/，baseURL:" + base));
    EXPECT_TRUE(log.lines().contains("send request：path:token/refresh/，baseURL:" + base));
    // Harmless data must still be logged in full; otherwise logging nothing at all would satisfy
    // the search for secrets above.
    EXPECT_TRUE(log.lines().contains(R"(received data from server: {"data":{"name":"Sara"}})"));
    EXPECT_TRUE(all.contains("statusCode: 401"));
}

// Balanced brackets, so for a depth of at least 1 the text is well-formed JSON and only its depth
// can be the reason to refuse it: depth 2 gives [[]].
QByteArray nestedArrays(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// The first logged answer, or an empty string when there is none. A test that looks at a second
// answer needs a capture of its own.
QString answerLine(const LogCapture& log)
{
    for (const QString& line : log.lines())
        if (line.startsWith("received data from server: "))
            return line;
    return {};
}

// Answers nested far deeper than any real one, whole or as an error, reach the caller as the
// client's usual result and are logged without running out of stack.
// Nested past the parser's limit: refused as not JSON, before anything copies or logs it.
TEST_F(ApiClientTest, ADeeplyNestedAnswerIsRefusedAsNotJson)
{
    const QByteArray deep = nestedArrays(50'000); // 100 KB
    server.answer(api("deep/"), ScriptedAnswer::json(200, deep));
    server.answer(api("deep-error/"), ScriptedAnswer::json(400, deep));
    // The token sits only a few levels down, but the deep sibling makes the whole answer
    // unparseable, so it cannot be masked by key and must not be logged raw.
    server.answer(api("secret-below-deep/"),
                  ScriptedAnswer::json(200, R"({"data":[[{"token":"SECRET-ONE"}]],"deep":)" + deep + "}"));
    const auto client = makeClient();

    const LogCapture log;
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("deep/", RequestType::get))));
    // The status decides here: a 400 stays a response exception even though its body cannot be
    // parsed, while the same body under 200 gives the plain one.
    EXPECT_TRUE(
        isExactly<AppNetworkResponseException>(failureOf(client->sendRequest("deep-error/", RequestType::get))));
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("secret-below-deep/", RequestType::get))));
    EXPECT_FALSE(log.contains("SECRET-ONE"));
}

TEST_F(ApiClientTest, ALoggedAnswerIsCappedAndSaysItsSize)
{
    Json questions = Json::array();
    for (int id = 0; id < 10'000; ++id)
        questions.push_back({{"id", id}, {"text", "متن یک سوال که در بسته آمده است"}, {"answer", 2}});
    const QByteArray body = QByteArray::fromStdString(Json{{"data", questions}}.dump());
    server.answer(api("package/"), ScriptedAnswer::json(200, body));
    // As long as the package but not JSON, which takes the client's other way of logging a body.
    server.answer(api("plain/"), ScriptedAnswer::json(200, QByteArray(body.size(), 'x')));
    const auto client = makeClient();

    const LogCapture log;
    EXPECT_EQ(awaitTask(client->sendRequest("package/", RequestType::get))["data"].size(), 10'000u);
    const QString logged = answerLine(log);
    // The first 20 bytes are ASCII, so reading them as Latin-1 is exact; the Persian text further
    // on takes several bytes a letter.
    EXPECT_TRUE(logged.startsWith("received data from server: " + QString::fromLatin1(body.left(20))));
    EXPECT_LT(logged.size(), 20'000);
    // The size noted is that of the whole body in bytes, not the number of characters logged.
    EXPECT_TRUE(logged.endsWith(QStringLiteral("… [%1 bytes in all]").arg(body.size())))
        << logged.right(80).toStdString();

    const LogCapture plainLog;
    EXPECT_TRUE(isExactly<AppException>(failureOf(client->sendRequest("plain/", RequestType::get)))) << "not JSON";
    EXPECT_LT(answerLine(plainLog).size(), 20'000) << "a body that is not JSON is capped too";
}

} // namespace
} // namespace zendor::test
