/*
 * Exercises login, code verification and push token reporting against a development server. Each
 * test asks for a login, takes the code the server printed for that number and trades it for
 * tokens, then checks the JSON envelope: data on success, metadata.error with a field and detail
 * on refusal. Codes belong to one number and expire by the fixture's clock, which the test moves
 * forward itself.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

using AccountsApi = DevServerFixture;

TEST_F(AccountsApi, LoginPrintsACodeThatSignsTheUserIn)
{
    const Answer login = requestLogin(seededPhone);
    EXPECT_EQ(login.status, 200);
    EXPECT_EQ(login.body.at("data").at("phone"), seededPhone);
    EXPECT_TRUE(login.body.at("metadata").at("error").is_null());

    const std::string code = codePrintedFor(seededPhone);
    EXPECT_TRUE(std::regex_match(code, std::regex("[0-9]{6}"))) << code;

    const Answer verified = verify(seededPhone, code);
    // Asserted, not just expected: a refused answer carries null data, and the lookups below would
    // throw on it.
    ASSERT_EQ(verified.status, 200) << verified.body.dump();
    const Json& data = verified.body.at("data");
    EXPECT_EQ(data.at("created"), false);
    ASSERT_TRUE(data.at("access").is_string());
    ASSERT_TRUE(data.at("refresh").is_string());
    EXPECT_NE(data.at("access"), data.at("refresh"));
    EXPECT_FALSE(data.contains("quiz_package")) << "an existing account is granted nothing";
    // Shows the issued access token is accepted by a call that needs a bearer.
    EXPECT_EQ(reportPushToken(data.at("access").get<std::string>()).status, 200);
}

TEST_F(AccountsApi, NewAccountIsCreatedAndGrantedTheSignUpPackage)
{
    const Json data = signIn(newPhone);
    EXPECT_EQ(data.at("created"), true);
    std::vector<std::string> keys;
    // The keys are collected in iteration order and compared as a vector, so the order in which
    // the server writes them is part of the check, not only their presence.
    for (const auto& [key, value] : data.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"created", "refresh", "access", "quiz_package"}));

    const Json& package = data.at("quiz_package");
    EXPECT_EQ(package.at("id"), 501);
    EXPECT_EQ(package.at("title"), "بسته هدیه");
    EXPECT_EQ(package.at("quiz_count"), 2);
    EXPECT_EQ(package.at("user_purchased"), true);
    EXPECT_TRUE(package.at("updated").is_null());
    EXPECT_EQ(package.at("category"),
              Json::parse(
                  R"({"id": 100, "title": "ریاضیات", "parent": {"id": 10, "title": "ریاضی فیزیک", "parent": null}})"));
    EXPECT_EQ(package.size(), 15u);

    // Signing in again is no longer a sign-up.
    const Json again = signIn(newPhone);
    EXPECT_EQ(again.at("created"), false);
    EXPECT_FALSE(again.contains("quiz_package"));
}

TEST_F(AccountsApi, WrongCodeIsRefusedWithAnErrorEnvelopeAndTheRightOneStillWorks)
{
    requestLogin(seededPhone);
    const std::string code = codePrintedFor(seededPhone);
    // A fixed wrong guess could equal the drawn code, so the guess switches to 111111 when the
    // code is 000000.
    const std::string wrong = code == "000000" ? "111111" : "000000";

    const Answer refused = verify(seededPhone, wrong);
    EXPECT_EQ(refused.status, 400);
    EXPECT_TRUE(refused.body.at("data").is_null());
    EXPECT_EQ(errorField(refused), "code");
    EXPECT_EQ(errorDetail(refused), texts::wrongCode);

    EXPECT_EQ(verify(seededPhone, code).status, 200);
}

TEST_F(AccountsApi, CodeWorksOnceOnlyForItsNumberAndUntilReplacedOrExpired)
{
    requestLogin(seededPhone);
    const std::string first = codePrintedFor(seededPhone);
    // The attempt with the other number must not use the code up, since the next line still signs
    // in with it.
    EXPECT_EQ(verify(newPhone, first).status, 400) << "a code belongs to its number";
    EXPECT_EQ(verify(seededPhone, first).status, 200);
    EXPECT_EQ(verify(seededPhone, first).status, 400) << "a code is spent once used";

    requestLogin(seededPhone);
    const std::string replaced = codePrintedFor(seededPhone);
    requestLogin(seededPhone);
    const std::string current = codePrintedFor(seededPhone);
    if (replaced != current) { // two draws agree once in a million
        EXPECT_EQ(verify(seededPhone, replaced).status, 400) << "a resend replaces the earlier code";
    }

    // The code was never used, so only its age can refuse it; the separate detail text tells
    // expiry from a wrong code.
    clock_.advance(std::chrono::minutes(11));
    const Answer expired = verify(seededPhone, current);
    EXPECT_EQ(expired.status, 400);
    EXPECT_EQ(errorDetail(expired), texts::expiredCode);
}

TEST_F(AccountsApi, PushTokenReportNeedsALiveAccessToken)
{
    const std::string access = signIn(seededPhone).at("access");

    EXPECT_EQ(reportPushToken(access).status, 200);
    EXPECT_TRUE(reportPushToken(access).body.at("data").is_null()) << "the push token is not echoed";

    // Covers a request without an Authorization header and one with a token the server never
    // issued; both must get the same 401 and challenge.
    for (const std::optional<std::string>& bearer :
         {std::optional<std::string>(), std::optional<std::string>("0123abcd")}) {
        const Answer refused = reportPushToken(bearer);
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(refused.wwwAuthenticate, "Bearer");
        EXPECT_EQ(errorDetail(refused), texts::signInRequired);
    }
}

} // namespace
} // namespace zendor::devserver::test
