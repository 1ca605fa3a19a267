/*
 * Runs a token refresh with the client on top of the stored preferences instead of the in-memory
 * store, and checks that the renewed pair can be read back from them.
 */
#include "core/storage/app_preferences.h"
#include "core/storage/preferences_token_store.h"
#include "tests/network/api_client_fixture.h"

#include <QUuid>

namespace zendor::test {
namespace {

// The client over the real preferences: tokens in the test session's credential store.
TEST_F(ApiClientTest, ARefreshRenewsTheTokensInThePreferences)
{
    QTemporaryDir folder;
    // The random name keeps this run's tokens apart from those of any other run.
    const auto preferences = awaitTask(AppPreferences::initPreferences(
        {folder.filePath("preferences.json"), "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    preferences->setAccessToken(QString("old"));
    preferences->setRefreshToken(QString("r1"));
    ApiClient client(loopbackClientSettings(server, downloads.path()),
                     std::make_shared<PreferencesTokenStore>(preferences), [] {});

    server.answerWith(api("me/"), [](const RecordedRequest& r) {
        // "old" gets a 401, which starts the refresh; the repeated request carries "new" and
        // succeeds.
        return ScriptedAnswer::json(r.header("authorization") == "Bearer new" ? 200 : 401, "{}");
    });
    server.answer(api("token/refresh/"), ScriptedAnswer::json(200, R"({"access":"new","refresh":"r2"})"));
    awaitTask(client.sendRequest("me/", RequestType::get));
    // Both tokens are replaced: the refresh token rotates along with the access token.
    EXPECT_EQ(preferences->accessToken(), "new");
    EXPECT_EQ(preferences->refreshToken(), "r2");
}

} // namespace
} // namespace zendor::test
