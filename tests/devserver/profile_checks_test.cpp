/*
 * Checks which profile values the server accepts by sending one table of values twice, as JSON and
 * as a multipart form, so both ways of saving are held to the same rules. An accepted value must
 * come back as it was sent; a refused one must name its field and leave the stored profile
 * unchanged. Shorter tests cover the wording of refusals and the clearing of fields.
 */
#include "tests/devserver/dev_server_binary.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

// The value is a std::string and not a pointer like the other texts, because some rows build
// theirs at run time, up to a megabyte long.
struct ProfileFieldCase {
    const char* name;
    const char* key;
    std::string value;
    bool accepted;
};

// Several rows sit just past a limit: 250 letters and "@b.ir" make 255 characters, one too many.
// The national codes turn on their last digit: the first nine digits of 0084575948, weighted 10
// down to 2, sum to 212, the remainder by 11 is 3, and 11 - 3 = 8. A remainder below 2 is itself
// the digit, so 1234567891 (sum 210, remainder 1) passes and 1234567890 fails.
std::vector<ProfileFieldCase> profileFieldCases()
{
    const std::string persianLetter = "م"; // two bytes, one character
    return {
        {"an e-mail", "email", "sara.rezaei@example.com", true},
        {"no at sign", "email", "sara.example.com", false},
        {"a trailing blank", "email", "sara@example.com ", false},
        {"two at signs", "email", "a@b@example.com", false},
        {"an e-mail past 254 characters", "email", std::string(250, 'a') + "@b.ir", false},
        {"a national code", "national_code", "0084575948", true},
        {"ten zeros", "national_code", "0000000000", true},
        {"ten ones", "national_code", "1111111111", true},
        {"one to nine and 1", "national_code", "1234567891", true},
        {"a wrong check digit", "national_code", "1234567890", false},
        {"nine digits", "national_code", "123456789", false},
        {"Persian digits", "national_code", "۰۰۸۴۵۷۵۹۴۸", false},
        {"a letter", "national_code", "008457594a", false},
        {"a first name of 200 characters", "first_name",
         [&] {
             // These 200 letters take 400 bytes, so the row passes only if the limit counts
             // characters.
             std::string name;
             for (int i = 0; i < 200; ++i)
                 name += persianLetter;
             return name;
         }(),
         true},
        {"a first name of 201 characters", "first_name", std::string(201, 'a'), false},
        {"a megabyte of first name", "first_name", std::string(1024 * 1024, 'a'), false},
        {"a megabyte of last name", "last_name", std::string(1024 * 1024, 'a'), false},
        {"a long address", "address", std::string(301, 'a'), false},
        {"a card number", "card_number", "6037991234567890", true},
        {"a short card number", "card_number", "603799123456789", false},
        {"a postal code", "postal_code", "1314567890", true},
        {"a postal code with a dash", "postal_code", "13145-67890", false},
        {"a fixed number", "fixed_number", "02166554433", true},
        {"a fixed number without its area", "fixed_number", "66554433", false},
    };
}

using ProfileChecks = ShippedDevServer;

TEST_F(ProfileChecks, EachFieldHoldsOnlyWhatItNamesAsJsonAndAsAForm)
{
    const std::string access = accessFor("989120020001");
    for (const ProfileFieldCase& c : profileFieldCases()) {
        SCOPED_TRACE(c.name);
        // Read again for each row, because accepted rows change the profile of this same account.
        const Json before = get("accounts/profile/", access).body.at("data");
        const Answer json = put("accounts/profile/", Json{{c.key, c.value}}.dump(), access);
        // With no file name or content type the part is a plain form field, not an upload.
        const httplib::MultipartFormDataItems parts{{c.key, c.value, "", ""}};
        const auto form = makeClient()->Put(path("accounts/profile/"), {{"Authorization", "Bearer " + access}}, parts);
        ASSERT_TRUE(form);
        if (c.accepted) {
            ASSERT_EQ(json.status, 200) << json.body.dump();
            EXPECT_EQ(json.body.at("data").at(c.key), c.value);
            EXPECT_EQ(form->status, 200) << form->body;
            continue;
        }
        // The megabyte rows must also get a 400 that names the field. Messages are cut to 300
        // characters so that a long answer does not flood the log.
        ASSERT_EQ(json.status, 400) << json.body.dump().substr(0, 300);
        EXPECT_EQ(errorField(json), c.key);
        EXPECT_EQ(form->status, 400) << form->body.substr(0, 300);
        // Read after both refusals, so a value stored by either the JSON or the form request would
        // show here.
        EXPECT_EQ(get("accounts/profile/", access).body.at("data"), before);
    }
}

TEST_F(ProfileChecks, RefusalsSayWhatIsWrongInPersian)
{
    const std::string access = accessFor("989120020002");
    EXPECT_EQ(errorDetail(put("accounts/profile/", R"({"email": "bad"})", access)), texts::invalidEmail);
    EXPECT_EQ(errorDetail(put("accounts/profile/", R"({"national_code": "1234567890"})", access)),
              texts::invalidNationalCode);
    EXPECT_EQ(errorDetail(put("accounts/profile/", Json{{"first_name", std::string(201, 'a')}}.dump(), access)),
              texts::fieldTooLong("first_name", 200));
}

TEST_F(ProfileChecks, AnEmptyTextClearsAFieldAsNullDoes)
{
    const std::string access = accessFor("989120020003");
    // Both fields are filled first; otherwise the nulls below would not show that anything was
    // cleared.
    ASSERT_EQ(put("accounts/profile/", R"({"email": "a@b.ir", "national_code": "0084575948"})", access).status, 200);
    const Answer cleared = put("accounts/profile/", R"({"email": "", "national_code": null})", access);
    ASSERT_EQ(cleared.status, 200) << cleared.body.dump();
    EXPECT_EQ(cleared.body.at("data").at("email"), nullptr);
    EXPECT_EQ(cleared.body.at("data").at("national_code"), nullptr);
}

} // namespace
} // namespace zendor::devserver::test
