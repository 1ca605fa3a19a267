/*
 * Checks the seed loader on two sources: the shipped seed file, read by loadSeed, and a document
 * built in code by testSeedDocument and given to parseSeed. The shipped file must load and keep
 * its ids distinct, while the built document is damaged one way at a time and must be refused with
 * a SeedError that names the place. These are plain tests without a fixture, so they work on the
 * parsed seed directly and send no requests.
 */
#include "tests/devserver/dev_server_fixture.h"

#include <functional>
#include <set>

namespace zendor::devserver::test {
namespace {

TEST(Seed, ShippedSeedLoads)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    EXPECT_FALSE(seed.users.empty());
    ASSERT_TRUE(seed.signUpGiftPackage.has_value());
    EXPECT_TRUE(seed.forceUpdate.at("app_version_code").is_number_integer());
    EXPECT_TRUE(seed.aboutUs.at("about_us_description").is_string());
}

// Packages 501 and 502 are enough to build an offline exam with ranges and coefficients.
TEST(Seed, ShippedPackagesHoldTenQuestionsEachAndNoIdTwice)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    // Both sets outlive the package loop, so an id repeated in two different packages is caught
    // too. Questions and options are kept apart: a question may share its number with an option.
    std::set<std::int64_t> ids;
    std::set<std::int64_t> optionIds;
    for (const SeedPackage& package : seed.packages) {
        if (package.id == 501 || package.id == 502) {
            EXPECT_GE(package.questions.size(), 10u) << package.id;
        }
        for (const Json& question : package.questions) {
            // insert() reports false in its second member when the id is already in the set.
            EXPECT_TRUE(ids.insert(question.at("id").get<std::int64_t>()).second) << question.at("id");
            // A question may lack some of the four options; only those present are checked.
            for (const char* key : {"option_1", "option_2", "option_3", "option_4"})
                if (question.contains(key)) {
                    EXPECT_TRUE(optionIds.insert(question.at(key).at("id").get<std::int64_t>()).second)
                        << question.at(key).at("id");
                }
        }
    }
}

TEST(Seed, QuestionsGetTheirPackageId)
{
    const Seed seed = parseSeed(testSeedDocument());
    for (const Json& question : seed.packages.at(0).questions)
        EXPECT_EQ(question.at("quiz_package"), 501);
}

// One way to spoil a valid seed: the damage edits the document in place, and the message part is
// text the resulting error must contain.
struct BrokenSeed {
    const char* name;
    std::function<void(Json&)> damage;
    const char* messagePart;
};

TEST(Seed, BrokenSeedsFailNamingThePlace)
{
    // Parent 99 names no category, while parent 100 names one and closes a loop, so the two rows
    // reach different errors.
    const std::vector<BrokenSeed> cases{
        {"version code as text", [](Json& s) { s["information"]["force_update"]["app_version_code"] = "31"; },
         "information.force_update.app_version_code"},
        {"no about text object", [](Json& s) { s["information"].erase("about_us"); }, "information.about_us"},
        {"unknown parent", [](Json& s) { s["catalogue"]["categories"][0]["parent"] = 99; }, "unknown parent 99"},
        {"category cycle", [](Json& s) { s["catalogue"]["categories"][0]["parent"] = 100; }, "cycle"},
        {"unknown package category", [](Json& s) { s["catalogue"]["packages"][0]["category_id"] = 5; },
         "unknown category 5"},
        {"question of another package",
         [](Json& s) { s["catalogue"]["packages"][0]["questions"][1]["quiz_package"] = 1; },
         "catalogue.packages[0].questions[1].quiz_package"},
        {"unknown gift", [](Json& s) { s["sign_up_gift_package_id"] = 9; }, "sign_up_gift_package_id"},
        {"phone as typed", [](Json& s) { s["users"][0]["phone"] = "09121234567"; }, "users[0].phone"},
        {"duplicate phone",
         [](Json& s) {
             // The copied user gets a new id, leaving the phone as the identifying value under
             // test; otherwise the repeated id could be what is reported.
             s["users"].push_back(s["users"][0]);
             s["users"][1]["id"] = 8;
         },
         "users (phone)"},
        {"unknown purchase", [](Json& s) { s["users"][0]["purchased_packages"] = {502}; }, "unknown package 502"},
    };
    for (const BrokenSeed& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh document, so damages do not add up and the message can
        // only come from this one.
        Json document = testSeedDocument();
        c.damage(document);
        // Returning normally is the failure here. An exception of another type is not caught and
        // fails the test as well.
        try {
            parseSeed(document);
            ADD_FAILURE() << "accepted";
        } catch (const SeedError& error) {
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace zendor::devserver::test
