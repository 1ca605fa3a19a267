/*
 * Covers the life of sign-in tokens: exchanging a refresh token for a new pair, refusing spent or
 * foreign ones, and expiry. Each test signs in for a pair, and the push-token report serves as a
 * probe of whether an access token is accepted. Time passes only by advancing the fixture's clock,
 * so nothing waits.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

class TokenRefresh : public DevServerFixture {
protected:
    Answer refresh(const std::string& token) { return post("token/refresh/", Json{{"refresh", token}}.dump()); }
};

TEST_F(TokenRefresh, RotatesBothTokensAndSpendsTheOldRefresh)
{
    const Json first = signIn(seededPhone);

    const Answer rotated = refresh(first.at("refresh"));
    ASSERT_EQ(rotated.status, 200) << rotated.body.dump();
    // Top-level keys: the client reads them there.
    ASSERT_TRUE(rotated.body.at("access").is_string());
    ASSERT_TRUE(rotated.body.at("refresh").is_string());
    EXPECT_NE(rotated.body.at("access"), first.at("access"));
    EXPECT_NE(rotated.body.at("refresh"), first.at("refresh"));
    EXPECT_EQ(reportPushToken(rotated.body.at("access").get<std::string>()).status, 200);

    // A refresh token works once; presenting it again is 401. The last check shows that this
    // failed reuse does not cancel the pair issued in its place.
    const Answer reused = refresh(first.at("refresh"));
    EXPECT_EQ(reused.status, 401);
    EXPECT_EQ(errorField(reused), "refresh");
    EXPECT_EQ(errorDetail(reused), texts::invalidRefresh);
    EXPECT_EQ(refresh(rotated.body.at("refresh")).status, 200);
}

TEST_F(TokenRefresh, RefusesUnknownTokensAndAnAccessTokenInItsPlace)
{
    const Json tokens = signIn(seededPhone);
    EXPECT_EQ(refresh("not-a-token").status, 401);
    // An access token is a real token, yet it must not pass as a refresh token.
    EXPECT_EQ(refresh(tokens.at("access")).status, 401);
}

TEST_F(TokenRefresh, ExpiredAccessGets401AndARefreshCuresIt)
{
    const Json tokens = signIn(seededPhone);
    const std::string access = tokens.at("access");
    clock_.advance(std::chrono::minutes(59));
    EXPECT_EQ(reportPushToken(access).status, 200);

    // 59 + 1 = 60 minutes, so the token is already refused at the exact end of its hour.
    clock_.advance(std::chrono::minutes(1));
    EXPECT_EQ(reportPushToken(access).status, 401) << "an access token lives one hour by default";

    // The refresh token outlives the access token, so the user gets back in without signing in
    // again.
    const Answer rotated = refresh(tokens.at("refresh"));
    ASSERT_EQ(rotated.status, 200);
    EXPECT_EQ(reportPushToken(rotated.body.at("access").get<std::string>()).status, 200);
}

TEST_F(TokenRefresh, ExpiredRefreshIsRefused)
{
    const Json tokens = signIn(seededPhone);
    // 24 * 30 = 720 hours, and at exactly that age the refresh token is no longer accepted.
    clock_.advance(std::chrono::hours(24 * 30));
    EXPECT_EQ(refresh(tokens.at("refresh")).status, 401);
}

} // namespace
} // namespace zendor::devserver::test
