/*
 * Checks the exam result routes against the shipped seed through the dev server's HTTP interface.
 * Each test signs in, sends the access token with its requests and reads the JSON envelope, where
 * data holds the answer and metadata the paging. The first two tests read results and answer
 * sheets the seed already holds for exams 803 and 804. The last one takes the running exam 801
 * first, because its result exists only after a submission. The expected numbers follow from the
 * seed, so changing the seed's exams means changing them here too.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/seed.h"

#include <algorithm>
#include <fstream>

namespace zendor::devserver::test {
namespace {

// The shipped seed: its finished exam 804 (120 questions) and its running exam 801.
class ExamResultApi : public DevServerFixture {
protected:
    // Replaces the fixture's seed document with the file named by ZENDOR_DEVSERVER_SEED. A file
    // that can't be opened gives the parser empty input, which it reports by throwing.
    Json seedDocument() const override
    {
        std::ifstream file(ZENDOR_DEVSERVER_SEED);
        return Json::parse(file);
    }

    // Signs in anew on each call and keeps just the access token of the answer.
    std::string access(const char* phone = seededPhone) { return signIn(phone).at("access").get<std::string>(); }
};

// Runs the same checks for the seeded and the new phone, so the finished exams must not depend on
// the account being listed in the seed.
TEST_F(ExamResultApi, EveryAccountHasTheFinishedExamRankedAndTheEndedOneNotTaken)
{
    for (const char* phone : {seededPhone, newPhone}) {
        SCOPED_TRACE(phone);
        const std::string token = access(phone);
        const Answer list = get("exam/exam-result?page=1", token);
        ASSERT_EQ(list.status, 200) << list.body.dump();
        // Keyed by id so that the checks don't depend on the order of the list.
        std::map<std::int64_t, Json> rows;
        for (const Json& row : list.body.at("data"))
            rows[row.at("id").get<std::int64_t>()] = row;
        // Has to come before the lookups below: operator[] on the map would insert a null value
        // for a missing id, and at() on that null throws instead of reporting a plain failure.
        ASSERT_TRUE(rows.contains(803) && rows.contains(804));
        EXPECT_FALSE(rows.contains(801)) << "a running exam not submitted has no result yet";
        EXPECT_EQ(rows[803].at("is_entered"), false);
        EXPECT_EQ(rows[804].at("is_entered"), true);
        EXPECT_EQ(rows[804].at("provider"), "مرکز سنجش پویا");

        const Answer result = get("exam/exam-result/804", token);
        ASSERT_EQ(result.status, 200) << result.body.dump();
        const Json& data = result.body.at("data");
        EXPECT_EQ(data.at("rank"), 12);
        EXPECT_EQ(data.at("balance"), 6350);
        EXPECT_EQ(data.at("max_users_score"), 81.25);
        EXPECT_EQ(data.at("min_users_score"), -6.5);
        ASSERT_EQ(data.at("exam_lessons").size(), 3u);
        // Right, wrong and unanswered must add up to the exam's 120 questions over the three
        // lessons, so no question is dropped or counted twice.
        std::int64_t counted = 0;
        for (const Json& lesson : data.at("exam_lessons"))
            counted += lesson.at("total_correct_answer_count").get<std::int64_t>() +
                       lesson.at("total_wrong_answer_count").get<std::int64_t>() +
                       lesson.at("total_no_answer_count").get<std::int64_t>();
        EXPECT_EQ(counted, 120);
        // 120 questions with every sixth one open leaves 120 / 6 = 20.
        EXPECT_EQ(data.at("total_no_answer_count"), 20) << "every sixth left open";
        const Json& math = data.at("exam_lessons")[0];
        const double right = math.at("total_correct_answer_count").get<double>();
        const double wrong = math.at("total_wrong_answer_count").get<double>();
        // A negative point below 1 counts as 1, which also keeps the division below from dividing
        // by zero.
        const double negativePoint = std::max(1.0, data.at("negative_point").get<double>());
        // The score is a percentage of 45 questions. For example, 30 right and 6 wrong at a
        // negative point of 3 would give (30 - 6 / 3) * 100 / 45, about 62.2.
        EXPECT_DOUBLE_EQ(math.at("lesson_score").get<double>(), (right - wrong / negativePoint) * 100 / 45)
            << "negative marking";

        // An ended exam the user did not take still answers 200, with a null score, whereas the
        // running exam 801 without a submission answers 404.
        const Answer notTaken = get("exam/exam-result/803", token);
        ASSERT_EQ(notTaken.status, 200);
        EXPECT_EQ(notTaken.body.at("data").at("is_entered"), false);
        EXPECT_TRUE(notTaken.body.at("data").at("total_score").is_null());
        EXPECT_EQ(get("exam/exam-result/801", token).status, 404);
    }
}

TEST_F(ExamResultApi, TheSheetPagesByAtMostAHundredAndTheDetailCarriesItsPackage)
{
    const std::string token = access();
    const Answer first = get("exam/exam-answer-sheet/804?page=1&size=100", token);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body.at("data").size(), 100u);
    EXPECT_EQ(first.body.at("metadata").at("pagination").at("last_page"), 2);
    // 120 rows at 100 a page leave 20 for the second and last page.
    const Answer second = get("exam/exam-answer-sheet/804?page=2&size=100", token);
    ASSERT_EQ(second.body.at("data").size(), 20u);
    EXPECT_TRUE(first.body.at("data")[5].at("user_answer").is_null()) << "question 6 was left open";
    // 100 is the largest size taken. One more, zero and a text are each refused with 400 rather
    // than brought into range.
    for (const char* size : {"101", "0", "x"})
        EXPECT_EQ(get(std::string("exam/exam-answer-sheet/804?page=1&size=") + size, token).status, 400) << size;

    // The package's category comes in two shapes: that of question 804001 has a parent, that of
    // 804003 has a grade. A reader of the detail must cope with both.
    const Answer fromCatalogue = get("exam/exam-answer-detail/804001", token);
    ASSERT_EQ(fromCatalogue.status, 200) << fromCatalogue.body.dump();
    const Json& question = fromCatalogue.body.at("data");
    EXPECT_EQ(question.at("exam"), 804);
    const Json& package = question.at("quiz_package");
    EXPECT_EQ(package.at("id"), 501);
    EXPECT_TRUE(package.at("category").contains("parent"));
    const Json maker = get("exam/exam-answer-detail/804003", token).body.at("data").at("quiz_package");
    EXPECT_TRUE(maker.at("category").contains("grade"));
    EXPECT_EQ(get("exam/exam-answer-detail/1", token).status, 404);

    // The category id is taken from the detail answer, so the lookup below is known to name a
    // matching package, exam and category.
    const std::int64_t category = package.at("category").at("id").get<std::int64_t>();
    const Answer found = post("exam/exam-quiz-package-result",
                              Json{{"quiz_pack_id", 501}, {"exam_id", 804}, {"category_id", category}}.dump(), token);
    ASSERT_EQ(found.status, 200) << found.body.dump();
    EXPECT_EQ(found.body.at("data").at("id"), 501);
    // The id as a text is a malformed request, 400, while the well-formed request below with a
    // category that does not match finds nothing, 404.
    EXPECT_EQ(post("exam/exam-quiz-package-result",
                   Json{{"quiz_pack_id", "501"}, {"exam_id", 804}, {"category_id", category}}.dump(), token)
                  .status,
              400);
    EXPECT_EQ(post("exam/exam-quiz-package-result",
                   Json{{"quiz_pack_id", 501}, {"exam_id", 804}, {"category_id", category + 1}}.dump(), token)
                  .status,
              404);
}

// Goes from the question list through the submission to the result and the sheet. Rank and balance
// stay null after a fresh submission, although the counts are there at once.
TEST_F(ExamResultApi, AFreshSubmissionIsScoredButNotRankedYet)
{
    const std::string token = access();
    const Answer questions = get("exam/exam-test-list/801", token);
    ASSERT_EQ(questions.status, 200) << questions.body.dump();
    // Every question with a known answer is answered right but the last; those without stay open.
    Json answers = Json::array();
    // A question without the correct_answer key gets null from value(), so it is sent as left open
    // instead of making at() throw.
    for (const Json& question : questions.body.at("data"))
        answers.push_back(Json{{"id", question.at("id")}, {"answer", question.value("correct_answer", Json())}});
    // Ensures at least one open answer. It must precede the count below, which would otherwise
    // miss it.
    answers.back()["answer"] = nullptr;
    const auto leftOpen =
        std::count_if(answers.begin(), answers.end(), [](const Json& a) { return a.at("answer").is_null(); });
    // The answer list travels as a text holding JSON inside the JSON body, hence the two dumps.
    ASSERT_EQ(post("exam/take-exam", Json{{"exam_id", 801}, {"answer_list", answers.dump()}}.dump(), token).status,
              200);

    const Answer result = get("exam/exam-result/801", token);
    ASSERT_EQ(result.status, 200) << result.body.dump();
    const Json& data = result.body.at("data");
    EXPECT_EQ(data.at("is_entered"), true);
    EXPECT_TRUE(data.at("rank").is_null());
    EXPECT_TRUE(data.at("balance").is_null());
    EXPECT_EQ(data.at("total_no_answer_count"), leftOpen);
    EXPECT_EQ(data.at("total_wrong_answer_count"), 0);
    EXPECT_FALSE(data.at("user_exam_end_time").is_null());
    const Answer sheet = get("exam/exam-answer-sheet/801?page=1", token);
    ASSERT_EQ(sheet.status, 200);
    // The last question was sent with a null answer, and the sheet must show it as null instead of
    // leaving the row out.
    EXPECT_TRUE(sheet.body.at("data").back().at("user_answer").is_null());
}

} // namespace
} // namespace zendor::devserver::test
