/*
 * Checks over HTTP which quiz packages a subscription opens and how every other request is turned
 * away. The set-up starts the server on the shipped seed, and one helper signs a phone in and asks
 * for a package with its query. A package is reached only together with the lesson that holds it.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

#include <fstream>

namespace zendor::devserver::test {
namespace {

// The shipped seed: its first user holds a running subscription whose lesson 100 holds the
// packages 601 (three questions, the last without text) and 602 (none), and lesson 101 603.
class SubscribedPackageDetail : public DevServerFixture {
protected:
    void SetUp() override
    {
        std::ifstream in(ZENDOR_DEVSERVER_SEED);
        startWith(Json::parse(in));
    }

    Answer detail(const std::string& packageAndQuery, const std::string& phone = seededPhone)
    {
        const std::string access = signIn(phone).at("access").get<std::string>();
        return get("user-purchases/quiz-package/detail/" + packageAndQuery, access);
    }
};

TEST_F(SubscribedPackageDetail, ServesASubscribedPackageInItsOwnLesson)
{
    const Answer answer = detail("601?cat_id=100");
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const Json& questions = answer.body.at("data");
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0].at("quiz_package"), 601);
    // The key must be present with a null value, because at() throws on a key that is missing.
    EXPECT_TRUE(questions[2].at("question_text").is_null());

    const Answer empty = detail("602?cat_id=100");
    ASSERT_EQ(empty.status, 200) << empty.body.dump();
    EXPECT_EQ(empty.body.at("data"), Json::array());
}

TEST_F(SubscribedPackageDetail, RefusesAnotherLessonNoLessonAndUsersWithoutTheSubscription)
{
    struct Case {
        const char* what;
        std::string request;
        const char* phone;
    };
    // Each case breaks one condition of the good request, 601 with lesson 100 for the seeded user,
    // and all three get the same 404.
    const std::vector<Case> cases{
        {"another lesson of the subscription", "601?cat_id=101", seededPhone},
        {"no lesson named", "601", seededPhone},
        {"a user neither buying nor subscribed", "601?cat_id=100", "989351112233"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = detail(c.request, c.phone);
        EXPECT_EQ(answer.status, 404) << answer.body.dump();
        EXPECT_EQ(errorDetail(answer), texts::packageNotPurchased);
    }
    // A lesson id with trailing characters is malformed, so it gets 400 instead of being read as
    // 1.
    EXPECT_EQ(detail("601?cat_id=1x").status, 400);
}

} // namespace
} // namespace zendor::devserver::test
