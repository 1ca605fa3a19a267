/*
 * Checks what a user can see of bought quiz packages: the questions of one package, and the list
 * of courses that groups the packages owned. The first tests use the fixture's default seed; the
 * course tests replace it with the shipped one, which has a user with enough courses to fill more
 * than a page. The final test buys a package and reads the list again.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

#include <fstream>

namespace zendor::devserver::test {
namespace {

using UserPurchasesApi = DevServerFixture;

TEST_F(UserPurchasesApi, AnOwnedPackageAnswersItsQuestionsWithTheirPackage)
{
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
    // For a package bought outright the lesson is optional, so both forms must give the same two
    // questions.
    for (const std::string query : {"", "?cat_id=100"}) {
        SCOPED_TRACE(query);
        const Answer detail = get("user-purchases/quiz-package/detail/501" + query, access);
        ASSERT_EQ(detail.status, 200) << detail.body.dump();
        const Json& questions = detail.body.at("data");
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_EQ(questions[0].at("id"), 1);
        EXPECT_EQ(questions[1].at("quiz_package"), 501);
    }
}

TEST_F(UserPurchasesApi, RefusesStrangersUnknownPackagesAndABadCategory)
{
    EXPECT_EQ(get("user-purchases/quiz-package/detail/501").status, 401);
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
    const Answer unknown = get("user-purchases/quiz-package/detail/999", access);
    EXPECT_EQ(unknown.status, 404);
    // A package that does not exist gets the text for one not purchased, so the answer does not
    // tell the two apart.
    EXPECT_EQ(errorDetail(unknown), texts::packageNotPurchased);
    const Answer badCategory = get("user-purchases/quiz-package/detail/501?cat_id=x", access);
    EXPECT_EQ(badCategory.status, 400);
    EXPECT_EQ(errorField(badCategory), "cat_id");
}

// The shipped seed: its first user owns 501 and 503 (course 100) and 502 (course 101); the
// user 989131112233 owns packages in 25 courses.
class PurchasedCoursesApi : public DevServerFixture {
protected:
    // Replaces only the seed document; starting the server stays with the fixture.
    Json seedDocument() const override
    {
        std::ifstream in(ZENDOR_DEVSERVER_SEED);
        return Json::parse(in);
    }

    // Keeps the order of the answer, so comparing with a vector checks sorting and duplicates as
    // well as membership. An entry without a category id throws and fails the test.
    static std::vector<std::int64_t> courseIds(const Answer& answer)
    {
        std::vector<std::int64_t> ids;
        for (const Json& entry : answer.body.at("data"))
            ids.push_back(entry.at("category").at("id").get<std::int64_t>());
        return ids;
    }

    static constexpr const char* manyCoursesPhone = "989131112233";
    static constexpr const char* list = "user-purchases/quiz-package/list";
};

TEST_F(PurchasedCoursesApi, ListsEachCourseOnceWithItsChainAndPackages)
{
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
    const Answer answer = get(list, access);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    // Three packages give two entries, because 501 and 503 share course 100 and are grouped under
    // it.
    EXPECT_EQ(courseIds(answer), (std::vector<std::int64_t>{100, 101}));
    const Json& course = answer.body.at("data").at(0);
    // The category nests its ancestors through "parent", and the chain ends with an explicit null
    // at the top level.
    EXPECT_EQ(course.at("category").at("parent").at("id"), 10);
    EXPECT_TRUE(course.at("category").at("parent").at("parent").is_null());
    const Json& packages = course.at("quiz_packages");
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[0].at("id"), 501);
    EXPECT_EQ(packages[1].at("id"), 503);
    EXPECT_EQ(packages[1].at("quiz_count"), 30);
    EXPECT_TRUE(packages[0].at("title").is_string());
    EXPECT_TRUE(packages[0].at("category").is_string());
    EXPECT_EQ(answer.body.at("metadata").at("pagination").at("last_page"), 1);
}

TEST_F(PurchasedCoursesApi, PagesTwentyCoursesAndSearchesPathsAndTitles)
{
    const std::string access = signIn(manyCoursesPhone).at("access").get<std::string>();
    const Answer first = get(std::string(list) + "?page=1", access);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body.at("data").size(), 20u);
    EXPECT_EQ(first.body.at("metadata").at("pagination").at("total"), 25);
    EXPECT_EQ(first.body.at("metadata").at("pagination").at("last_page"), 2);
    EXPECT_EQ(get(std::string(list) + "?page=2", access).body.at("data").size(), 5u);
    // A page past the end is an empty list, whereas a page that is not a positive whole number is
    // refused in a later test.
    EXPECT_TRUE(get(std::string(list) + "?page=3", access).body.at("data").empty());

    // "کنکور انسانی", a middle level of the one three-level chain; then a package title alone.
    const Answer byPath = get(
        std::string(list) + "?search=%DA%A9%D9%86%DA%A9%D9%88%D8%B1%20%D8%A7%D9%86%D8%B3%D8%A7%D9%86%DB%8C", access);
    ASSERT_EQ(byPath.status, 200);
    ASSERT_EQ(courseIds(byPath), std::vector<std::int64_t>{4001});
    // A match on the path returns the course with all four of its packages, not a reduced set.
    EXPECT_EQ(byPath.body.at("data").at(0).at("quiz_packages").size(), 4u);
    // The title searched for belongs to the middle level; two steps up from the course is the top
    // level, which shows the whole chain is still delivered.
    EXPECT_EQ(byPath.body.at("data").at(0).at("category").at("parent").at("parent").at("title"), "هفتم تا کنکور");
    // "بسته 3", only in the four-package course.
    EXPECT_EQ(courseIds(get(std::string(list) + "?search=%D8%A8%D8%B3%D8%AA%D9%87%203", access)),
              std::vector<std::int64_t>{4001});
}

TEST_F(PurchasedCoursesApi, RefusesBadPagesAndStrangers)
{
    EXPECT_EQ(get(list).status, 401);
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
    // Zero, text, a negative number and a fraction are all refused, and the error names the page
    // field.
    for (const char* page : {"0", "x", "-1", "1.5"}) {
        SCOPED_TRACE(page);
        const Answer bad = get(std::string(list) + "?page=" + page, access);
        EXPECT_EQ(bad.status, 400);
        EXPECT_FALSE(errorDetail(bad).empty());
        EXPECT_EQ(errorField(bad), "page");
    }
}

TEST_F(PurchasedCoursesApi, APurchaseShowsAtOnce)
{
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
    const Answer paid =
        post("financial/direct-pay",
             R"({"item_id":504,"platform":"app","pay_type":"wallet","item_type":"quiz_package"})", access);
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    const Answer after = get(list, access);
    const Json& packages = after.body.at("data").at(0).at("quiz_packages");
    // Package 504 joins the 501 and 503 already in course 100, making three; it comes last.
    ASSERT_EQ(packages.size(), 3u);
    EXPECT_EQ(packages[2].at("id"), 504);
}

} // namespace
} // namespace zendor::devserver::test
