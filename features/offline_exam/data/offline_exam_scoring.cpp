/*
 * Turns the answers of a finished exam into counts, lesson scores, a weighted total and the time
 * spent, all written into the result itself. The exam's own counts come from its full item list;
 * each lesson is then scored against the same answers, adding to one shared pair of sums from
 * which the total is taken at the end.
 */
#include "features/offline_exam/data/offline_exam_scoring.h"

#include <algorithm>
#include <limits>

namespace zendor::offline_exam {
namespace {

struct AnswerCount {
    qint64 correct = 0;
    qint64 wrong = 0;
};

// Each answer counts against the first item with its question id; answers to
// questions outside the list are skipped.
AnswerCount countAnswers(const std::optional<OfflineExamItems>& items, const OfflineExamAnswers& answers)
{
    AnswerCount count;
    if (!items)
        return count;
    for (const auto& [questionId, option] : answers) {
        const auto found = std::find_if(items->begin(), items->end(), [id = questionId](const auto& entry) {
            return entry && entry->item && entry->item->id == id;
        });
        if (found == items->end())
            continue;
        if ((*found)->item->correctAnswer == option)
            ++count.correct;
        else
            ++count.wrong;
    }
    return count;
}

QString twoDigits(qint64 value)
{
    // Pads to two digits but never cuts: 7 gives "07" and 125 stays "125".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A typed duration has no upper bound: past what seconds can hold, it stays at the largest.
qint64 secondsOfMinutes(qint64 minutes)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // The limit is tested by division because the product itself could overflow, which is
    // undefined for a signed type.
    return minutes > largest / 60 ? largest : minutes * 60;
}

} // namespace

QString formatOfflineExamTime(qint64 seconds)
{
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds % 3600 / 60) + QLatin1Char(':') +
           twoDigits(seconds % 60);
}

void scoreCourse(OfflineExamLessonModel& lesson, std::optional<qint64> negativePoint, const OfflineExamAnswers& answers,
                 WeightedScoreSum& sum)
{
    const AnswerCount count = countAnswers(lesson.testItems, answers);
    const qint64 questions = lesson.questionsCount.value_or(0);
    lesson.correct = count.correct;
    lesson.wrong = count.wrong;
    lesson.noAnswer = questions - (count.correct + count.wrong);
    const double divisor = double(std::max<qint64>(negativePoint.value_or(1), 1));
    if (questions == 0) {
        // Nothing was asked in it, so it has no say in the total.
        lesson.score = 0.0;
        return;
    }
    // With 20 questions, 12 right, 3 wrong and a negative point of 3 this is (12 - 1) * 100 / 20 =
    // 55. Wrong answers can push the score below zero.
    lesson.score = (double(count.correct) - double(count.wrong) / divisor) * 100.0 / double(questions);
    const double weight = double(lesson.weight.value_or(1));
    sum.weightedScores += *lesson.score * weight;
    sum.weights += weight;
}

OfflineExamResultModel& scoreOfflineExam(OfflineExamResultModel& result, qint64 secondCounter,
                                         const OfflineExamAnswers& answers)
{
    const AnswerCount count = countAnswers(result.testItems, answers);
    // A timed exam of 30 minutes with 600 seconds left took 1800 - 600 = 1200 seconds, "00:20:00";
    // an untimed clock already holds the time spent.
    const qint64 spent =
        result.definedDuration ? secondsOfMinutes(*result.definedDuration) - secondCounter : secondCounter;
    result.duration = formatOfflineExamTime(spent);
    const qint64 total = result.totalQuestionsCount.value_or(0);
    result.noAnswer = total - qint64(answers.size());
    result.correct = count.correct;
    // Derived from the other two: 20 questions with 15 answers, 12 of them right, leave 5
    // unanswered and 3 wrong.
    result.wrong = total - *result.noAnswer - count.correct;

    WeightedScoreSum sum;
    for (const auto& lesson : result.courses.value_or(std::vector<std::shared_ptr<OfflineExamLessonModel>>{})) {
        if (lesson)
            scoreCourse(*lesson, result.negativePoint, answers, sum);
    }
    // Scores of 55 with weight 2 and 80 with weight 3 give (110 + 240) / 5 = 70. The test keeps an
    // exam without weights from dividing by zero.
    result.totalScore = sum.weights == 0.0 ? 0.0 : sum.weightedScores / sum.weights;
    result.answers = answers;
    // Done after the total is taken; with one lesson a non-zero weight cancels out of it anyway.
    if (result.courses && result.courses->size() == 1 && result.courses->front())
        result.courses->front()->weight.reset();
    return result;
}

} // namespace zendor::offline_exam
