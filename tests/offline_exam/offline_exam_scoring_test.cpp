/*
 * Builds small exams with fixture helpers, runs scoreOfflineExam on them and reads the marks it
 * wrote back into the same exam and lesson records. The cases cover the penalty for wrong answers,
 * the weighted total, the unanswered counts and the time spent, which is derived from the exam
 * clock. Scoring changes the record in place, so each scored exam is built fresh. Two cases also
 * search the JSON text, where a whole score must still be written as a decimal.
 */
#include "features/offline_exam/data/offline_exam_scoring.h"
#include "tests/offline_exam/exam_fixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace zendor {
using namespace zendor::offline_exam;
namespace {

using test::answersFrom;
using test::examLesson;
using test::examOf;

TEST(OfflineExamScoringTest, SingleLessonWorkedExampleClearsTheWeight)
{
    auto exam = examOf({examLesson(1, 10, 1)}, 3);
    // Three wrong answers cost one right one here, so six right and three wrong of ten give (6 -
    // 3/3) / 10 = 50 percent. A single lesson has nothing to be weighed against, so its weight
    // ends up null.
    scoreOfflineExam(*exam, 0, answersFrom(1, 6, 3));

    const auto& lesson = *exam->courses->front();
    EXPECT_DOUBLE_EQ(*lesson.score, 50.0);
    EXPECT_DOUBLE_EQ(*exam->totalScore, 50.0);
    EXPECT_EQ(lesson.weight, std::nullopt);
    EXPECT_EQ(lesson.correct, 6);
    EXPECT_EQ(lesson.wrong, 3);
    EXPECT_EQ(lesson.noAnswer, 1);
    EXPECT_EQ(exam->noAnswer, 1);
    const Json lessonJson = lesson.toJson();
    EXPECT_TRUE(lessonJson["weight"].is_null());
    EXPECT_TRUE(lessonJson["balance"].is_null());
    EXPECT_NE(exam->toJsonText().indexOf(QStringLiteral("\"score\":50.0")), -1);
}

TEST(OfflineExamScoringTest, TwoLessonsGiveTheWeightedMean)
{
    auto a = examLesson(1, 8, 3);
    auto b = examLesson(101, 4, 1);
    auto exam = examOf({a, b}, 2);
    scoreOfflineExam(*exam, 0, test::joined(answersFrom(1, 6, 2), answersFrom(101, 1, 3)));

    // Lesson a gives (6 - 2/2) / 8 = 62.5 and b gives (1 - 3/2) / 4 = -12.5. The total is (62.5 *
    // 3 - 12.5 * 1) / 4 = 43.75, so a lesson below zero does pull it down.
    EXPECT_DOUBLE_EQ(*a->score, 62.5);
    EXPECT_DOUBLE_EQ(*b->score, -12.5);
    EXPECT_DOUBLE_EQ(*exam->totalScore, 43.75);
    EXPECT_EQ(exam->correct, 7);
    EXPECT_EQ(exam->wrong, 5);
    EXPECT_EQ(exam->noAnswer, 0);
    EXPECT_EQ(a->weight, 3);
}

TEST(OfflineExamScoringTest, ScoresOfOneLessonByNegativePoint)
{
    struct Case {
        std::optional<qint64> negativePoint;
        qint64 correct, wrong;
        double score;
    };
    // A negative point that is null, zero or below counts as 1, so five right and five wrong
    // cancel out; dividing by -2 would give 75 instead. With 4, eight right and two wrong give (8
    // - 0.5) / 10 = 75.
    const Case cases[] = {
        {0, 5, 5, 0.0},  {0, 0, 10, -100.0}, {1, 5, 5, 0.0}, {std::nullopt, 5, 5, 0.0},
        {-2, 5, 5, 0.0}, {3, 10, 0, 100.0},  {3, 0, 0, 0.0}, {4, 8, 2, 75.0},
    };
    for (const Case& c : cases) {
        auto exam = examOf({examLesson(1, 10, 1)}, c.negativePoint);
        scoreOfflineExam(*exam, 0, answersFrom(1, c.correct, c.wrong));
        SCOPED_TRACE(testing::Message() << c.correct << " right, " << c.wrong << " wrong");
        EXPECT_DOUBLE_EQ(*exam->courses->front()->score, c.score);
        EXPECT_DOUBLE_EQ(*exam->totalScore, c.score);
        EXPECT_EQ(exam->noAnswer, 10 - c.correct - c.wrong);
    }
}

TEST(OfflineExamScoringTest, EmptyLessonsAndExamsScoreZeroAndStayWritable)
{
    // A lesson with nothing asked takes no weight: every answer right is the full score.
    auto empty = examLesson(1, 0, 3);
    auto full = examLesson(10, 4, 1);
    auto exam = examOf({empty, full}, 1);
    scoreOfflineExam(*exam, 0, answersFrom(10, 4, 0));
    EXPECT_DOUBLE_EQ(*empty->score, 0.0);
    EXPECT_EQ(empty->noAnswer, 0);
    // Counted with its weight of 3, the empty lesson would pull this down to (0 * 3 + 100 * 1) / 4
    // = 25.
    EXPECT_DOUBLE_EQ(*exam->totalScore, 100.0);
    EXPECT_EQ(empty->weight, 3);

    auto onlyEmpty = examOf({examLesson(1, 0, 1), examLesson(5, 0, 2)}, 1);
    scoreOfflineExam(*onlyEmpty, 0, {});
    // The weights of lessons with questions add up to zero here, and the total must still be a
    // number.
    EXPECT_DOUBLE_EQ(*onlyEmpty->totalScore, 0.0);

    auto noLessons = examOf({}, 1);
    scoreOfflineExam(*noLessons, 0, {});
    EXPECT_DOUBLE_EQ(*noLessons->totalScore, 0.0);
    EXPECT_NE(noLessons->toJsonText().indexOf(QStringLiteral("\"totalScore\":0.0")), -1);
}

TEST(OfflineExamScoringTest, AnswersOutsideTheExamAreSkippedAndNoneAreUnanswered)
{
    auto exam = examOf({examLesson(1, 5, 1)}, 1);
    scoreOfflineExam(*exam, 0, {{999, 1}});
    EXPECT_EQ(exam->courses->front()->correct, 0);
    EXPECT_EQ(exam->courses->front()->noAnswer, 5);

    auto unanswered = examOf({examLesson(1, 5, 1)}, 1);
    scoreOfflineExam(*unanswered, 0, {});
    EXPECT_EQ(unanswered->noAnswer, 5);
    EXPECT_EQ(unanswered->correct, 0);
    EXPECT_EQ(unanswered->wrong, 0);
    EXPECT_DOUBLE_EQ(*unanswered->totalScore, 0.0);
    EXPECT_EQ(unanswered->answers, OfflineExamAnswers{});
}

TEST(OfflineExamScoringTest, TimeSpentFromTheClock)
{
    struct Case {
        std::optional<qint64> definedDuration;
        qint64 secondCounter;
        QString duration;
    };
    // With a limit the counter holds the seconds left: 30 minutes are 1800 seconds, and 1500 left
    // means 5 minutes spent. Without a limit it holds the seconds gone by. In the last row the
    // limit stops at the largest qint64, and 100 seconds less is the expected text.
    const Case cases[] = {
        {30, 1500, "00:05:00"},
        {30, 0, "00:30:00"},
        {std::nullopt, 3725, "01:02:05"},
        // A duration typed past what seconds hold counts as the most there is, never negative.
        {std::numeric_limits<qint64>::max(), 100, "2562047788015215:28:27"},
    };
    for (const Case& c : cases) {
        auto exam = examOf({examLesson(1, 2, 1)}, 1, c.definedDuration);
        scoreOfflineExam(*exam, c.secondCounter, {});
        EXPECT_EQ(exam->duration, c.duration);
    }
}

TEST(OfflineExamScoringTest, FormatsSecondsAsHoursMinutesSeconds)
{
    EXPECT_EQ(formatOfflineExamTime(5400), "01:30:00");
    EXPECT_EQ(formatOfflineExamTime(59), "00:00:59");
    // Hours run on past 24 and past two digits.
    EXPECT_EQ(formatOfflineExamTime(360000), "100:00:00");
    EXPECT_EQ(formatOfflineExamTime(0), "00:00:00");
}

} // namespace
} // namespace zendor
