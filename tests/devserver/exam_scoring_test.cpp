// The kept result of an online exam's submission: right, wrong and unanswered per lesson (a
// question left out of the list counts as unanswered) and the percentage, where every
// negative point's worth of wrong answers takes one right one away.
#include "tools/devserver/exams.h"

#include <gtest/gtest.h>

namespace zendor::devserver::test {
namespace {

// Builds the smallest seed for scoring: exam 1 with three questions in one lesson and one in
// another. Just the negative point varies, so a difference in the percentage can come from nothing
// else.
Json examsSeed(int negativePoint)
{
    // The exam starts ten minutes before the time given to Exams and stays open for sixty, so a
    // submission made right away falls inside the window.
    const Json exam = {{"id", 1},
                       {"title", "آزمون"},
                       {"exam_type", "public"},
                       {"starts_in_minutes", -10},
                       {"window_minutes", 60},
                       {"negative_point", negativePoint}};
    const auto question = [](int id, const char* lesson, int correct) {
        return Json{{"id", id}, {"lesson_category", lesson}, {"correct_answer", correct}};
    };
    // The questions are grouped under the exam's id written as a text, "1", since JSON object keys
    // are texts. Json::array keeps the single exam a list of one.
    return {{"list", Json::array({exam})},
            {"granted", {1}},
            {"questions",
             {{"1", Json::array({question(91, "ریاضی", 2), question(92, "ریاضی", 1), question(93, "ریاضی", 3),
                                 question(94, "فیزیک", 4)})}}}};
}

// 91 right, 92 wrong, 93 unanswered; 94 is left out.
const Json kAnswers = Json::parse(R"([{"id":91,"answer":2},{"id":92,"answer":3},{"id":93,"answer":null}])");

TEST(ExamScoring, CountsEachLessonAndLetsTheNegativePointsWrongAnswersCancelARightOne)
{
    const struct {
        int negativePoint;
        // With one right and one wrong of three, a negative point of 4 gives (1 - 1 / 4) * 100 / 3
        // = 25. A negative point of 1 cancels the right answer fully, and 0 must come out the
        // same.
        double mathPercentage;
    } cases[] = {{4, (1.0 - 1.0 / 4.0) * 100.0 / 3.0}, {1, 0.0}, {0, 0.0}};
    for (const auto& given : cases) {
        SCOPED_TRACE(given.negativePoint);
        Exams exams(examsSeed(given.negativePoint), std::chrono::system_clock::now());
        ASSERT_EQ(exams.submit(7, 1, kAnswers), ExamSubmission::kept);
        const std::optional<Json> result = exams.resultOf(7, 1);
        ASSERT_TRUE(result.has_value());
        const Json& math = result->at("lessons").at("ریاضی");
        EXPECT_EQ(math.at("right"), 1);
        EXPECT_EQ(math.at("wrong"), 1);
        EXPECT_EQ(math.at("unanswered"), 1);
        EXPECT_EQ(math.at("total"), 3);
        // Compared with a tolerance because the percentage comes from floating-point divisions.
        EXPECT_NEAR(math.at("percentage").get<double>(), given.mathPercentage, 1e-9);
        const Json& physics = result->at("lessons").at("فیزیک");
        EXPECT_EQ(physics.at("unanswered"), 1) << "a question left out is unanswered";
        EXPECT_EQ(physics.at("percentage"), 0.0);
        // The submitted list is kept as it was sent: the null for 93 stays and no entry is added
        // for 94.
        EXPECT_EQ(result->at("answers"), kAnswers);
    }
}

TEST(ExamScoring, OnlyTheFirstSubmissionIsKept)
{
    Exams exams(examsSeed(1), std::chrono::system_clock::now());
    ASSERT_EQ(exams.submit(7, 1, kAnswers), ExamSubmission::kept);
    // The second list is empty, so if it had replaced the first the check of the kept answers
    // below would fail.
    EXPECT_EQ(exams.submit(7, 1, Json::array()), ExamSubmission::already);
    EXPECT_EQ(exams.resultOf(7, 1)->at("answers"), kAnswers);
    // An empty list is a valid first submission: it is kept, not refused.
    EXPECT_EQ(exams.submit(8, 1, Json::array()), ExamSubmission::kept) << "each user submits once";
    // User 9 never submitted, so there is no result at all rather than one with everything
    // unanswered.
    EXPECT_FALSE(exams.resultOf(9, 1).has_value());
}

} // namespace
} // namespace zendor::devserver::test
