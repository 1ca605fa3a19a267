/*
 * Sends requests the server must refuse and checks that each refusal uses the common envelope with
 * the right status, field and detail. Most of them are rows of one table, run by a single loop
 * that tells PUT from POST. Two further tests cover what a table row can't show: that a refused
 * verify leaves the login code usable, and that unknown paths and oversized bodies are answered in
 * the envelope too.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

// One bad request and the refusal it must get. A case without a field is one where the body as a
// whole can't be read, so no single field is to blame.
struct MalformedCase {
    const char* name;
    const char* method;
    const char* path;
    std::string body;
    std::optional<std::string> field;
    std::string detail;
};

// Starts from a verify body with a well-formed code and phone, then sets one key. An existing key
// is replaced and a new one added, so the value under test is the one thing wrong with the body.
std::string withCode(const char* key, const Json& value)
{
    Json body{{"code", "123456"}, {"phone", seededPhone}};
    body[key] = value;
    return body.dump();
}

// Null counts as missing, and so does a code of blanks or an empty push token. A value of the
// wrong type gets a different detail, and a text that is no phone number a third. The short phone
// has 11 digits instead of 12. In the case with both push fields empty, the token is the one
// reported.
std::vector<MalformedCase> malformedCases()
{
    using texts::fieldHasWrongKind;
    using texts::fieldMustBeText;
    using texts::fieldRequired;
    return {
        {"not JSON", "POST", "accounts/login/", "{phone:", std::nullopt, texts::malformedBody},
        {"empty body", "POST", "accounts/login/", "", std::nullopt, texts::malformedBody},
        {"array body", "POST", "accounts/login/", R"(["989121234567"])", std::nullopt, texts::malformedBody},
        {"phone missing", "POST", "accounts/login/", "{}", "phone", fieldRequired("phone")},
        {"phone null", "POST", "accounts/login/", R"({"phone": null})", "phone", fieldRequired("phone")},
        {"phone a number", "POST", "accounts/login/", R"({"phone": 989121234567})", "phone", fieldMustBeText("phone")},
        {"phone as typed", "POST", "accounts/login/", R"({"phone": "09121234567"})", "phone", texts::invalidPhone},
        {"phone too short", "POST", "accounts/login/", R"({"phone": "98912123456"})", "phone", texts::invalidPhone},
        {"phone Persian digits", "POST", "accounts/login/", R"({"phone": "۹۸۹۱۲۱۲۳۴۵۶۷"})", "phone",
         texts::invalidPhone},
        {"verify without code", "POST", "accounts/verify/", R"({"phone": "989121234567"})", "code",
         fieldRequired("code")},
        {"verify blank code", "POST", "accounts/verify/", withCode("code", "  "), "code", fieldRequired("code")},
        {"verify without phone", "POST", "accounts/verify/", R"({"code": "123456"})", "phone", fieldRequired("phone")},
        {"verify push token a number", "POST", "accounts/verify/", withCode("fcm_token", 5), "fcm_token",
         fieldMustBeText("fcm_token")},
        {"verify device a list", "POST", "accounts/verify/", withCode("device_id", Json::array()), "device_id",
         fieldMustBeText("device_id")},
        {"verify build a bool", "POST", "accounts/verify/", withCode("version_code", true), "version_code",
         fieldHasWrongKind("version_code")},
        {"refresh missing", "POST", "token/refresh/", "{}", "refresh", fieldRequired("refresh")},
        {"refresh null", "POST", "token/refresh/", R"({"refresh": null})", "refresh", fieldRequired("refresh")},
        {"push without device", "PUT", "accounts/fcm-token-refresh/", R"({"fcm_token": "t"})", "device_id",
         fieldRequired("device_id")},
        {"push empty token", "PUT", "accounts/fcm-token-refresh/", R"({"device_id": "", "fcm_token": ""})", "fcm_token",
         fieldRequired("fcm_token")},
        {"push not JSON", "PUT", "accounts/fcm-token-refresh/", "device_id=1", std::nullopt, texts::malformedBody},
    };
}

using MalformedRequests = DevServerFixture;

TEST_F(MalformedRequests, AreRefusedWith400AndAPersianDetail)
{
    // One sign-in serves the whole table, and the token goes with the PUT cases alone. The POST
    // routes here are used before a user has a token.
    const std::string access = signIn(seededPhone).at("access");
    for (const MalformedCase& c : malformedCases()) {
        SCOPED_TRACE(c.name);
        const Answer answer = std::string(c.method) == "PUT" ? put(c.path, c.body, access) : post(c.path, c.body);
        ASSERT_EQ(answer.status, 400) << answer.body.dump();
        EXPECT_TRUE(answer.body.at("data").is_null());
        EXPECT_EQ(errorDetail(answer), c.detail);
        // Without a field the envelope must carry an explicit null, hence the null value on the
        // other side of the comparison.
        EXPECT_EQ(errorField(answer), c.field ? Json(*c.field) : Json(nullptr));
    }
}

// The order matters: the malformed request comes first with the real code, then the same code must
// still sign in. Were the code used up before the other fields are checked, the second verify
// would fail.
TEST_F(MalformedRequests, AMalformedVerifyDoesNotSpendTheCode)
{
    requestLogin(seededPhone);
    const std::string code = codePrintedFor(seededPhone);
    Json body = verifyBody(seededPhone, code);
    // A number where a text is required, so the refusal comes from the push token and not from the
    // code.
    body["fcm_token"] = 1;
    EXPECT_EQ(post("accounts/verify/", body.dump()).status, 400);
    EXPECT_EQ(verify(seededPhone, code).status, 200);
}

TEST_F(MalformedRequests, UnknownPathsAndOversizedBodiesGetTheEnvelope)
{
    const Answer unknown = get("accounts/nothing-here/");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(errorDetail(unknown), texts::notFound);

    // Nine mebibytes of blanks, 9 * 1024 * 1024 = 9437184 bytes. Blanks are not valid JSON either,
    // so 413 instead of 400 shows that the size is judged before the content.
    const Answer oversized = post("accounts/login/", std::string(9 * 1024 * 1024, ' '));
    EXPECT_EQ(oversized.status, 413);
    EXPECT_EQ(errorDetail(oversized), texts::tooLarge);
}

} // namespace
} // namespace zendor::devserver::test
