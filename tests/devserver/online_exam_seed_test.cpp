/*
 * Checks that the shipped seed's running exam offers the variety an exam page has to handle. The
 * test signs in, finds the running exam among the user's own exams, loads its questions and
 * gathers over all of them which lessons and package shapes occur. The gathered values are judged
 * after the loop, since no single question has to show every shape.
 */
#include "tests/devserver/dev_server_fixture.h"

#include <fstream>
#include <set>

namespace zendor::devserver::test {
namespace {

// The development backend on its shipped seed: the running exam gives the exam page what it
// must cope with.
class OnlineExamSeed : public DevServerFixture {
protected:
    // The file is read through a temporary stream that lives until the parse has finished.
    Json seedDocument() const override { return Json::parse(std::ifstream(ZENDOR_DEVSERVER_SEED)); }
};

TEST_F(OnlineExamSeed, TheRunningExamHasTwoLessonsEveryPackageKindAndNoQuestionWithItsAnswer)
{
    const std::string token = signIn(seededPhone).at("access").get<std::string>();
    const Answer mine = get("user-purchases/exam/list?page=1", token);
    ASSERT_EQ(mine.status, 200) << mine.body.dump();
    // The running exam is recognised by the Persian words for being held in its title, not by its
    // id, so a seed that rewords the title breaks this test.
    const auto running = std::find_if(mine.body.at("data").begin(), mine.body.at("data").end(), [](const Json& exam) {
        return exam.at("title").get<std::string>().find("در حال برگزاری") != std::string::npos;
    });
    // Guards the iterator, which is read on the next line for the id.
    ASSERT_NE(running, mine.body.at("data").end());
    const Answer tests = get("exam/exam-test-list/" + std::to_string(running->at("id").get<int>()), token);
    ASSERT_EQ(tests.status, 200) << tests.body.dump();

    std::set<std::string> lessons;
    int withoutAnswer = 0;
    // Each flag turns true once some question shows that shape and then stays true.
    bool packageId = false, catalogueChain = false, examCategory = false;
    for (const Json& question : tests.body.at("data")) {
        SCOPED_TRACE(question.at("id").dump());
        lessons.insert(question.at("lesson_category").get<std::string>());
        EXPECT_TRUE(question.at("Lesson_coefficient").is_number_integer());
        EXPECT_TRUE(question.at("option_1").is_object()) << "contents go as objects";
        // The conditional applies to the whole or-expression, so a missing key and a null both add
        // one.
        withoutAnswer += !question.contains("correct_answer") || question.at("correct_answer").is_null() ? 1 : 0;
        // A package is either a bare id or an object. In the object, the category has a grade for
        // one kind and a parent object for the other, and the page must cope with all three.
        const Json& package = question.at("quiz_package");
        packageId = packageId || package.is_number_integer();
        if (package.is_object()) {
            const Json& category = package.at("category");
            examCategory = examCategory || category.contains("grade");
            catalogueChain = catalogueChain || (category.contains("parent") && category.at("parent").is_object());
        }
    }
    EXPECT_EQ(lessons.size(), 2U);
    // The page never learns an answer while the exam runs.
    EXPECT_EQ(withoutAnswer, int(tests.body.at("data").size()));
    EXPECT_TRUE(packageId);
    EXPECT_TRUE(catalogueChain);
    EXPECT_TRUE(examCategory);
}

} // namespace
} // namespace zendor::devserver::test
