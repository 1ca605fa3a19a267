/*
 * Sends the server requests it has to refuse and checks the status together with the field or text
 * the refusal names. The tests walk tables of cases, and each case is put in the trace so that a
 * failure tells which row broke. Accepted neighbours stand beside the refused rows in several
 * tables, which pins a refusal on the one thing that differs. The tests sign in under different
 * phone numbers, so what one leaves in its account does not show in another's.
 */
#include "tests/devserver/dev_server_binary.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

using RequestRefusals = ShippedDevServer;

TEST_F(RequestRefusals, AJsonBodyIsTakenOnlyWhenItsContentTypeSaysJson)
{
    struct Case {
        const char* contentType;
        int status;
    };
    // The media type is compared whole and without regard to case, and its parameters are ignored:
    // application/jsonp fails although it begins with application/json, while Application/JSON and
    // the row with a charset pass.
    const Case cases[] = {
        {"", 415},
        {"text/plain", 415},
        {"application/x-www-form-urlencoded", 415},
        {"application/jsonp", 415},
        {"application/json", 200},
        {"Application/JSON", 200},
        {"application/json; charset=utf-8", 200},
    };
    // One valid body serves every row, so the status can depend on the content type alone.
    const std::string body = Json{{"phone", "989120010001"}}.dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType);
        const Answer answer = send("POST", "accounts/login/", body, {}, std::nullopt, c.contentType);
        ASSERT_EQ(answer.status, c.status) << answer.body.dump();
        if (c.status != 200) {
            EXPECT_TRUE(answer.body.at("data").is_null());
            EXPECT_EQ(errorDetail(answer), texts::notJsonContent);
        }
    }
    // A signed-in route refuses it the same way, the profile included (it also takes a form).
    const std::string access = accessFor("989120010002");
    const Answer profile = send("PUT", "accounts/profile/", R"({"first_name": "مریم"})", {}, access, "text/plain");
    EXPECT_EQ(profile.status, 415) << profile.body.dump();
    // The name still being null shows that the refused PUT stored nothing, which its status alone
    // would not prove.
    EXPECT_EQ(get("accounts/profile/", access).body.at("data").at("first_name"), nullptr);
}

TEST_F(RequestRefusals, AKeyNamedTwiceInABodyIsRefusedWithThatKey)
{
    // One token serves every row, since the cart read at the end has to be that of the account
    // that sent the refused bodies.
    const std::string access = accessFor("989120010003");
    struct Case {
        const char* name;
        const char* path;
        std::string body;
        const char* field;
    };
    // Equal values are refused as well, so it is the repetition that counts and not a conflict. In
    // the nested row the repeated key sits inside "x", away from the item's own fields, so the
    // check has to reach the whole body.
    const Case cases[] = {
        {"top level", "accounts/login/", R"({"phone": "989120010004", "phone": "989120010005"})", "phone"},
        {"same value", "accounts/login/", R"({"phone": "989120010004", "phone": "989120010004"})", "phone"},
        {"nested", "financial/add",
         R"({"item_id": 502, "cat_id": null, "item_type": "quiz_package", "x": {"a": 1, "a": 2}})", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = post(c.path, c.body, access);
        ASSERT_EQ(answer.status, 400) << answer.body.dump();
        EXPECT_EQ(errorField(answer), c.field);
        EXPECT_EQ(errorDetail(answer), texts::keyRepeated(c.field));
    }
    // Nothing of the refused bodies happened; the same keys in sibling objects are no repeat.
    EXPECT_TRUE(get("financial/list", access).body.at("data").at("item_list").empty());
    // The item is the one from the nested row, with the two "a" keys now in separate objects. Its
    // success shows that the earlier 400 came from the repetition and not from the item or the
    // extra "x".
    const Answer siblings =
        post("financial/add",
             R"({"item_id": 502, "cat_id": null, "item_type": "quiz_package", "x": [{"a": 1}, {"a": 2}]})", access);
    EXPECT_EQ(siblings.status, 200) << siblings.body.dump();
}

TEST_F(RequestRefusals, IdsPastSixtyFourBitsAreNotFoundInPathsAndWrongInBodies)
{
    const std::string access = accessFor("989120010006");
    // The first id is one more than the largest signed 64-bit value but still fits an unsigned
    // one; the second fits neither, so both ways of overflowing are tried on every route.
    const std::string past = "9223372036854775808"; // 2^63
    const std::string far = "99999999999999999999999999";
    for (const std::string& id : {past, far}) {
        for (const char* route :
             {"exam/exam-result/", "exam/exam-answer-sheet/", "exam/exam-answer-detail/", "exam/exam-test-list/",
              "quiz/category/list/", "quiz/category/list/packs/", "comments/list/", "accounts/profile/photo/",
              "user-purchases/quiz-package/detail/", "ticket/detail/", "subscribe-packs/list/"}) {
            SCOPED_TRACE(route + id);
            const Answer answer = get(route + id, access);
            ASSERT_EQ(answer.status, 404) << answer.body.dump();
            // An error object in the metadata shows that the 404 came in the API's own answer
            // form.
            EXPECT_TRUE(answer.body.at("metadata").at("error").is_object());
        }
    }

    struct Case {
        const char* path;
        std::string body;
        const char* field;
    };
    const std::string unsignedMost = "18446744073709551615"; // 2^64 - 1: read as unsigned, never as -1
    // The ids are spliced in as raw text so that they reach the server as number literals. 1e30 is
    // a floating-point literal, a different path from the long integers. In "answer_list" the id
    // lies in JSON that is itself a string, so it is read in a second parse, and the error names
    // the outer field.
    const Case cases[] = {
        {"financial/add", R"({"item_id": )" + unsignedMost + R"(, "cat_id": null, "item_type": "quiz_package"})",
         "item_id"},
        {"financial/add", R"({"item_id": 1e30, "cat_id": null, "item_type": "quiz_package"})", "item_id"},
        {"financial/add", R"({"item_id": 502, "cat_id": )" + past + R"(, "item_type": "quiz_package"})", "cat_id"},
        {"exam/take-exam", R"({"exam_id": )" + unsignedMost + R"(, "answer_list": "[]"})", "exam_id"},
        {"exam/take-exam", R"({"exam_id": 801, "answer_list": "[{\"id\": )" + unsignedMost + R"(, \"answer\": 1}]"})",
         "answer_list"},
        {"comments/create/", R"({"body": "خوب", "quiz_package": )" + past + R"(, "star_rate": null})", "quiz_package"},
        {"ticket/create", R"({"category": )" + unsignedMost + R"(, "title": "t", "description": "d"})", "category"},
        {"financial/direct-pay",
         R"({"item_id": )" + past + R"(, "item_type": "quiz_package", "pay_type": "wallet", "platform": "app"})",
         "item_id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const Answer answer = post(c.path, c.body, access);
        ASSERT_EQ(answer.status, 400) << answer.body.dump();
        EXPECT_EQ(errorField(answer), c.field);
    }
}

TEST_F(RequestRefusals, AWalletChargeStaysWithinWhatAGatewayTakes)
{
    const std::string access = accessFor("989120010007");
    struct Case {
        // Kept as text and pasted into the body, so the server reads exactly the literal written
        // in the table.
        const char* amount;
        int status;
        const char* detail;
    };
    // Both limits are inclusive: 5 and 50000 pass, while 4.999 and 50000.001 fail. 1e308 is still
    // a finite double, but multiplying it by as little as 10 overflows to infinity; for it only
    // the status and the field are checked. A null detail means that no text is compared.
    const Case cases[] = {
        {"1e308", 400, nullptr}, {"1e12", 400, texts::maximumCharge},  {"50000.001", 400, texts::maximumCharge},
        {"50000", 200, nullptr}, {"4.999", 400, texts::minimumCharge}, {"5", 200, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const Answer answer =
            post("financial/charge-wallet", std::string(R"({"platform": "app", "amount": )") + c.amount + "}", access);
        ASSERT_EQ(answer.status, c.status) << answer.body.dump();
        if (c.status == 400) {
            EXPECT_EQ(errorField(answer), "amount");
        }
        if (c.detail) {
            EXPECT_EQ(errorDetail(answer), c.detail);
        }
    }
}

} // namespace
} // namespace zendor::devserver::test
