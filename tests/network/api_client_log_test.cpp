#include "tests/network/api_client_fixture.h"

#include "tests/support/log_capture.h"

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
    server.answerSequence(api("me/"),
                          {ScriptedAnswer::json(401, "{}"), ScriptedAnswer::json(200, R"({"data":{"name":"Sara"}})")});

    const LogCapture log;
    RequestOptions login;
    login.data = Json{{"phone", "989121234567"}};
    awaitTask(client->sendRequest("accounts/login/", RequestType::post, login));
    RequestOptions verify;
    verify.data = Json{{"phone", "989121234567"}, {"code", "493817"}, {"fcm_token", "PUSH-TOKEN"}};
    awaitTask(client->sendRequest("accounts/verify/", RequestType::post, verify));
    tokens->access = "ACCESS-ONE";
    tokens->refresh = "REFRESH-ONE";
    RequestOptions push;
    push.data = Json{{"fcm_token", "PUSH-TOKEN"}};
    awaitTask(client->sendRequestForResponse("accounts/fcm-token-refresh/", RequestType::post, push));
    awaitTask(client->sendRequest("me/", RequestType::get));

    const QString all = log.joined();
    for (const char* secret : {"ACCESS-ONE", "REFRESH-ONE", "ACCESS-TWO", "REFRESH-TWO", "PUSH-TOKEN", "493817",
                               "Bearer", "Authorization", "authorization"})
        EXPECT_FALSE(all.contains(secret)) << secret << " in:\n" << all.toStdString();

    EXPECT_TRUE(log.lines().contains("send request：path:accounts/login/，baseURL:" + base));
    EXPECT_TRUE(log.lines().contains("send request：path:token/refresh/，baseURL:" + base));
    EXPECT_TRUE(log.lines().contains(R"(received data from server: {"data":{"name":"Sara"}})"));
    EXPECT_TRUE(all.contains("statusCode: 401"));
}

} // namespace
} // namespace zendor::test
