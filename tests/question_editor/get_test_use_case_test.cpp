/*
 * Checks how a question is found by its id, by its package, or by either with a number, and which
 * place and count come back with it. The use case comes from the editor's real module, wired over
 * the fixture's data source, so each lookup reads stored rows.
 */
#include "features/question_bank/question_editor/domain/get_test_use_case.h"
#include "tests/question_bank/local_data_source_fixture.h"
#include "tests/question_editor/editor_services.h"

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

// Package 10 holds 50, 51 and 60; question 70 has no package.
class GetTestUseCaseTest : public LocalDataSourceFixture {
protected:
    GetTestUseCaseTest()
    {
        installPackage(10, {question(50), question(51), question(60)});
        execute("INSERT INTO test_item (id, question_text) VALUES (70, 'سوال بی بسته')");
    }

    // Must stand above useCase, which is a reference obtained from this locator and is initialised
    // after it.
    WiredLocator services = editorServices(source_);
    GetTestUseCase& useCase = services->getShared<GetTestUseCase>();
};

struct FoundCase {
    std::string name;
    GetTestParams params;
    qint64 id;
    qint64 number;
    qint64 count;
};

// Within a package, number 5 of 3 falls back to the last question and reports 3. A question
// without a package is returned for any number, and the number asked for is handed back: 70 with 4
// reports 4 of 1.
TEST_F(GetTestUseCaseTest, FindsTheQuestionWithItsPlaceInThePackage)
{
    for (const FoundCase& c : {
             FoundCase{"by package the last question", {.testPackageId = 10}, 60, 3, 3},
             FoundCase{"by id", {.id = 51}, 51, 2, 3},
             FoundCase{"by package and number", {.testPackageId = 10, .question = 1}, 50, 1, 3},
             FoundCase{"a number above the count gives the last", {.id = 50, .question = 5}, 60, 3, 3},
             FoundCase{"without package itself", {.id = 70}, 70, 1, 1},
             FoundCase{"without package by number itself, n, 1", {.id = 70, .question = 4}, 70, 4, 1},
         }) {
        SCOPED_TRACE(c.name);
        const std::optional<TestItemEntity> found = awaitTask(useCase.call(c.params)).data();
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->id, c.id);
        EXPECT_EQ(found->questionNumber, c.number);
        EXPECT_EQ(found->questionCount, c.count);
    }
}

TEST_F(GetTestUseCaseTest, AMissingIdIsASuccessWithoutQuestion)
{
    EXPECT_FALSE(awaitTask(useCase.call({.id = 999})).data().has_value());
}

// Unlike an unknown id, which succeeds with no question, these three requests throw.
TEST_F(GetTestUseCaseTest, ANumberBelowOneAnEmptyPackageAndNoIdFailAsDataFailed)
{
    installPackage(11, {});
    for (const GetTestParams& params :
         {GetTestParams{.id = 50, .question = 0}, GetTestParams{.testPackageId = 11}, GetTestParams{}}) {
        SCOPED_TRACE(model::toText(params).toStdString());
        EXPECT_THROW(awaitTask(useCase.call(params)), DataFailed);
    }
}

TEST(GetTestParamsTest, TextAndJsonForms)
{
    const GetTestParams params{.id = 5, .question = 2};
    EXPECT_EQ(model::toText(params), QStringLiteral("GetTestParams(id: 5, testPackageId: null, question: 2)"));
    // Unset fields are written as null and not left out.
    EXPECT_EQ(params.toJson().dump(), R"({"id":5,"testPackageId":null,"question":2})");
}

} // namespace
} // namespace zendor::test
