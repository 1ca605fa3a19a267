/*
 * Exercises the profile and comment endpoints of a server started on a seed built in SetUp, with
 * one filled profile and 45 comments. Profile tests save by JSON or, through putForm, by multipart
 * form, then read the profile or fetch the photo back to see what was stored. Comment tests page
 * through the list and post new comments, relying on the seeded count to notice one that appears
 * too early. The access token obtained in SetUp is used by the requests made as the seeded user.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

// The PNG signature followed by filler, not a picture that could be drawn. It is enough for the
// upload test because the server is expected to accept it and return the same bytes.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, 'p');

// The shared test seed with a profile for the seeded user and comments on package 501.
class ProfileAndCommentsApi : public DevServerFixture {
protected:
    // The document has to be complete before startWith, which hands it to the server; signing in
    // needs that server running.
    void SetUp() override
    {
        Json document = testSeedDocument();
        // Json::array keeps this a list with one profile; the inner Json of key and value pairs
        // becomes an object.
        document["profiles"] = Json::array({Json{{"user_id", 7},
                                                 {"email", "sara@example.com"},
                                                 {"gender", "Female"},
                                                 {"card_number", "6037991234567890"},
                                                 {"postal_code", "1314567890"},
                                                 {"photo_png_base64", "iVBORw0KGgo="}}});
        Json comments = Json::array();
        // Comment i is created at minute i, so a higher id is also newer. The two-digit minute
        // makes the dates sort as text in time order, which the paging test relies on; the count
        // has to stay below 60 for the times to remain valid.
        for (int i = 1; i <= 45; ++i)
            comments.push_back(Json{{"id", i},
                                    {"quiz_package", 501},
                                    {"user", nullptr},
                                    {"body", "نظر " + std::to_string(i)},
                                    {"created", QString::asprintf("2024-04-01T08:%02d:00Z", i).toStdString()}});
        document["comments"] = comments;
        // Ends SetUp if the server did not start, instead of going on to sign in without one.
        ASSERT_NO_FATAL_FAILURE(startWith(document));
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    // Sends the items as a multipart PUT with the seeded user's token. A transport error is
    // recorded as a test failure and gives an empty Answer, so the caller's own checks still run.
    Answer putForm(const httplib::MultipartFormDataItems& items)
    {
        auto client = makeClient();
        const httplib::Headers headers{{"Authorization", "Bearer " + access}};
        const httplib::Result result = client->Put(path("accounts/profile/"), headers, items);
        if (!result) {
            ADD_FAILURE() << httplib::to_string(result.error());
            return {};
        }
        // With exceptions turned off, a body that is not JSON becomes a discarded value and does
        // not throw, so the caller can still check the status.
        return {result->status, Json::parse(result->body, nullptr, false), {}};
    }

    std::string access;
};

TEST_F(ProfileAndCommentsApi, TheSeededProfileHasEveryFieldAndANewAccountOnlyItsPhone)
{
    const Answer seeded = get("accounts/profile/", access);
    ASSERT_EQ(seeded.status, 200) << seeded.body.dump();
    const Json& profile = seeded.body.at("data");
    EXPECT_EQ(profile.at("first_name"), "سارا");
    EXPECT_EQ(profile.at("gender"), "Female");
    EXPECT_EQ(profile.at("phone"), seededPhone);
    EXPECT_TRUE(profile.at("profile_image").get<std::string>().starts_with("https://127.0.0.1:"));

    const std::string newAccess = signIn(newPhone).at("access").get<std::string>();
    // Copied, not bound by reference, because the Answer it is read from is a temporary.
    const Json fresh = get("accounts/profile/", newAccess).body.at("data");
    EXPECT_EQ(fresh.at("phone"), newPhone);
    EXPECT_TRUE(fresh.at("first_name").is_null());
    EXPECT_TRUE(fresh.at("profile_image").is_null());
    // A new account has the full set of 11 fields, with null where nothing is known, so fields are
    // not left out of the answer.
    EXPECT_EQ(fresh.size(), 11u);
}

// Three meanings are kept apart: a field with a value is replaced, a field sent as null is
// cleared, and a field not sent keeps what it had, here gender and card_number.
TEST_F(ProfileAndCommentsApi, AJsonSaveKeepsWhatItLeavesOutAndNullRemovesThePhoto)
{
    const Answer saved =
        put("accounts/profile/", Json{{"first_name", "مریم"}, {"email", nullptr}, {"profile_image", nullptr}}.dump(),
            access);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const Json profile = get("accounts/profile/", access).body.at("data");
    EXPECT_EQ(profile.at("first_name"), "مریم");
    EXPECT_TRUE(profile.at("email").is_null());
    EXPECT_TRUE(profile.at("profile_image").is_null());
    EXPECT_EQ(profile.at("gender"), "Female");
    EXPECT_EQ(profile.at("card_number"), "6037991234567890");
}

// A photo cannot be set by sending a URL, although JSON may send null to remove it. Genders are
// matched with their case: "male" is refused while the seed holds "Female".
TEST_F(ProfileAndCommentsApi, RefusesWrongKindsGendersAndPhotos)
{
    const struct {
        const char* name;
        Json body;
        std::string field;
    } cases[] = {
        {"a number as name", Json{{"first_name", 3}}, "first_name"},
        {"a gender in lower case", Json{{"gender", "male"}}, "gender"},
        {"a photo URL", Json{{"profile_image", "https://x/p.png"}}, "profile_image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer refused = put("accounts/profile/", c.body.dump(), access);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(errorField(refused), c.field);
        EXPECT_FALSE(errorDetail(refused).empty());
    }
    // The file name says PNG but the content does not, and the content decides.
    const Answer text = putForm({{"profile_image", "plain words", "photo.png", "application/octet-stream"}});
    EXPECT_EQ(text.status, 400);
    EXPECT_EQ(errorDetail(text), texts::photoNotAnImage);
    // Starts with the PNG signature, so the size, 5 MiB plus 40 bytes, is what gets it refused.
    const Answer large =
        putForm({{"profile_image", kPng + std::string(5 * 1024 * 1024, 'x'), "photo.png", "application/octet-stream"}});
    EXPECT_EQ(large.status, 400);
    EXPECT_EQ(errorDetail(large), texts::photoTooLarge);
}

// The upload is named photo.dat and sent as a plain byte stream, yet it is served as image/png, so
// the type does not come from what the client claimed. In the same form, an empty email clears the
// field.
TEST_F(ProfileAndCommentsApi, AnUploadedPhotoIsServedFromTheBackend)
{
    const Answer saved = putForm({{"first_name", "سارا", "", ""},
                                  {"email", "", "", ""},
                                  {"profile_image", kPng, "photo.dat", "application/octet-stream"}});
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const Json& profile = saved.body.at("data");
    EXPECT_TRUE(profile.at("email").is_null());
    const std::string url = profile.at("profile_image").get<std::string>();
    const std::string prefix = "https://127.0.0.1:" + std::to_string(port_);
    ASSERT_TRUE(url.starts_with(prefix)) << url;
    // The client already knows host and port, so the path alone is requested.
    const std::string photoPath = url.substr(prefix.size());
    auto client = makeClient();
    const httplib::Result photo = client->Get(photoPath, {{"Authorization", "Bearer " + access}});
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->status, 200);
    EXPECT_EQ(photo->body, kPng);
    EXPECT_EQ(photo->get_header_value("Content-Type"), "image/png");

    // The numbers are sequential: nobody else is served the photo, nor anyone without a token.
    const std::string another = accessFor("989120090001");
    struct Case {
        const char* name;
        httplib::Headers headers;
        int status;
    };
    // Another account gets 404, the answer for a photo that does not exist, while a request
    // without a token gets 401.
    const Case cases[] = {
        {"without a token", {}, 401},
        {"with another account's token", {{"Authorization", "Bearer " + another}}, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const httplib::Result refused = makeClient()->Get(photoPath, c.headers);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, c.status);
        EXPECT_NE(refused->body, kPng);
    }
}

TEST_F(ProfileAndCommentsApi, CommentsComeNewestFirstInPagesOfTwenty)
{
    std::vector<std::size_t> sizes;
    // Sorts after the seeded dates, which begin with 2024, so the first row passes. It is kept
    // from page to page, which also checks the order between the last row of one page and the
    // first of the next.
    std::string previous = "9999";
    for (int page = 1; page <= 3; ++page) {
        const Answer answer = get("comments/list/501?page=" + std::to_string(page), access);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        const Json& rows = answer.body.at("data");
        sizes.push_back(rows.size());
        for (const Json& row : rows) {
            EXPECT_LE(row.at("created").get<std::string>(), previous);
            previous = row.at("created").get<std::string>();
        }
        EXPECT_EQ(answer.body.at("metadata").at("pagination").at("last_page"), 3);
    }
    // 45 comments fill two pages of 20 and leave 5 for the third.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{20, 20, 5}));
    EXPECT_EQ(get("comments/list/502", access).body.at("data").size(), 0u);
}

// The refused rows sit close to what is accepted: 501 characters against the 500 sent below, and a
// rating of 3.7 against 4.5, so a fraction alone is not the reason for a refusal.
TEST_F(ProfileAndCommentsApi, ANewCommentWaitsForApprovalAndBadOnesAreRefused)
{
    const struct {
        const char* name;
        Json body;
        std::string field;
    } refused[] = {
        {"blank body", Json{{"body", "   "}, {"quiz_package", 501}, {"star_rate", 4}}, "body"},
        {"501 characters", Json{{"body", std::string(501, 'a')}, {"quiz_package", 501}, {"star_rate", 4}}, "body"},
        {"unknown package", Json{{"body", "خوب"}, {"quiz_package", 999}, {"star_rate", 4}}, "quiz_package"},
        {"rating 0", Json{{"body", "خوب"}, {"quiz_package", 501}, {"star_rate", 0}}, "star_rate"},
        {"rating 3.7", Json{{"body", "خوب"}, {"quiz_package", 501}, {"star_rate", 3.7}}, "star_rate"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const Answer answer = post("comments/create/", c.body.dump(), access);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(errorField(answer), c.field);
    }
    const Answer sent =
        post("comments/create/",
             Json{{"body", std::string(500, 'a')}, {"quiz_package", 501}, {"star_rate", 4.5}}.dump(), access);
    EXPECT_EQ(sent.status, 200) << sent.body.dump();
    // Were the new comment already listed, there would be 46 and the third page would hold 6.
    EXPECT_EQ(get("comments/list/501?page=3", access).body.at("data").size(), 5u);
}

} // namespace
} // namespace zendor::devserver::test
