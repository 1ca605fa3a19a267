#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

using UserPurchasesApi = DevServerFixture;

TEST_F(UserPurchasesApi, AnOwnedPackageAnswersItsQuestionsWithTheirPackage)
{
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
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
    EXPECT_EQ(errorDetail(unknown), texts::packageNotPurchased);
    const Answer badCategory = get("user-purchases/quiz-package/detail/501?cat_id=x", access);
    EXPECT_EQ(badCategory.status, 400);
    EXPECT_EQ(errorField(badCategory), "cat_id");
}

} // namespace
} // namespace zendor::devserver::test
