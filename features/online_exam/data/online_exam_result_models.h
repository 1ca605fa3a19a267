/*
 * Describes the JSON of the result list, a single result and the answer sheet, and declares the
 * functions that turn these models into domain entities. Data flows one way: the remote data
 * source decodes a body into a model, and the repository applies the matching function to it.
 * Every field is optional, so a gap in the answer is passed on and not replaced. ZENDOR_JSON_KEYS
 * ties the fields to their keys, next to a ZENDOR_RECORD line that lists the same fields.
 */
#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/online_exam/api/domain/online_exam_result_entities.h"

#include <QString>

#include <optional>

// The results' answers. Reading is strict: a present value of another kind fails the whole
// answer; the scores are reals that take integers.
namespace zendor::online_exam {

// One row of the result list, with fewer fields than OnlineExamResultModel. The time keys differ
// as well: start_time and end_time here, user_exam_start_time and user_exam_end_time there.
struct OnlineExamResultListDataModel {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> provider;
    // Kept as the server's text, so an unfamiliar name is still a valid value at this stage;
    // examTypeFromWireName reads it when the row becomes an entity.
    std::optional<QString> examType;
    // Both times stay text in the model, and toRowEntity passes them on unparsed.
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<bool> isEntered;
    // A new field needs its key here and its place in toRowEntity before it can reach the entity.
    ZENDOR_RECORD(OnlineExamResultListDataModel, id, title, provider, examType, startTime, endTime, isEntered)
    ZENDOR_JSON_KEYS(OnlineExamResultListDataModel, (id, "id"), (title, "title"), (provider, "provider"),
                     (examType, "exam_type"), (startTime, "start_time"), (endTime, "end_time"),
                     (isEntered, "is_entered"))
};

struct OnlineExamResultListModel {
    // The server sends a bare array; decodeWrappedList puts it under this key before the model is
    // read.
    std::optional<model::ImmutableList<OnlineExamResultListDataModel>> data;
    ZENDOR_RECORD(OnlineExamResultListModel, data)
    ZENDOR_JSON_KEYS(OnlineExamResultListModel, (data, "data"))
};

// One lesson's part of a result, found in the exam_lessons list of OnlineExamResultModel.
struct ExamLessonsBean {
    std::optional<QString> lessonCategory;
    std::optional<qint64> testCount;
    std::optional<qint64> lessonCoefficient;
    // The only real among the lesson's numbers: a score of 12.5 can be read, while the coefficient
    // and the balance have to arrive as integers.
    std::optional<double> lessonScore;
    std::optional<qint64> lessonBalance;
    std::optional<qint64> totalCorrectAnswerCount;
    std::optional<qint64> totalWrongAnswerCount;
    std::optional<qint64> totalNoAnswerCount;
    ZENDOR_RECORD(ExamLessonsBean, lessonCategory, testCount, lessonCoefficient, lessonScore, lessonBalance,
                  totalCorrectAnswerCount, totalWrongAnswerCount, totalNoAnswerCount)
    ZENDOR_JSON_KEYS(ExamLessonsBean, (lessonCategory, "lesson_category"), (testCount, "test_count"),
                     (lessonCoefficient, "lesson_coefficient"), (lessonScore, "lesson_score"),
                     (lessonBalance, "lesson_balance"), (totalCorrectAnswerCount, "total_correct_answer_count"),
                     (totalWrongAnswerCount, "total_wrong_answer_count"), (totalNoAnswerCount, "total_no_answer_count"))
};

// The full result of one exam. Its counts cover the whole exam, and ExamLessonsBean repeats the
// correct, wrong and unanswered counts for each lesson.
struct OnlineExamResultModel {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> provider;
    std::optional<QString> examType;
    std::optional<QString> description;
    std::optional<qint64> examTestCount;
    std::optional<qint64> negativePoint;
    std::optional<qint64> totalCorrectAnswerCount;
    std::optional<qint64> totalWrongAnswerCount;
    std::optional<qint64> totalNoAnswerCount;
    std::optional<double> totalScore;
    std::optional<qint64> examDuration;
    // Absent and empty are different states here, and toOnlineExamResultEntity keeps the
    // difference.
    std::optional<model::ImmutableList<ExamLessonsBean>> examLessons;
    std::optional<QString> userExamStartTime;
    std::optional<QString> userExamEndTime;
    std::optional<QString> field;
    std::optional<QString> grade;
    std::optional<bool> isEntered;
    std::optional<double> maxUsersScore;
    std::optional<double> minUsersScore;
    std::optional<qint64> balance;
    std::optional<qint64> rank;
    ZENDOR_RECORD(OnlineExamResultModel, id, title, provider, examType, description, examTestCount, negativePoint,
                  totalCorrectAnswerCount, totalWrongAnswerCount, totalNoAnswerCount, totalScore, examDuration,
                  examLessons, userExamStartTime, userExamEndTime, field, grade, isEntered, maxUsersScore,
                  minUsersScore, balance, rank)
    ZENDOR_JSON_KEYS(OnlineExamResultModel, (id, "id"), (title, "title"), (provider, "provider"),
                     (examType, "exam_type"), (description, "description"), (examTestCount, "exam_test_count"),
                     (negativePoint, "negative_point"), (totalCorrectAnswerCount, "total_correct_answer_count"),
                     (totalWrongAnswerCount, "total_wrong_answer_count"), (totalNoAnswerCount, "total_no_answer_count"),
                     (totalScore, "total_score"), (examDuration, "exam_duration"), (examLessons, "exam_lessons"),
                     (userExamStartTime, "user_exam_start_time"), (userExamEndTime, "user_exam_end_time"),
                     (field, "field"), (grade, "grade"), (isEntered, "is_entered"), (maxUsersScore, "max_users_score"),
                     (minUsersScore, "min_users_score"), (balance, "balance"), (rank, "rank"))
};

struct OnlineExamAnswerListDataModel {
    std::optional<qint64> id;
    // Two absent optionals compare equal, so userAnswer == correctAnswer is also true when neither
    // was sent; check for a value before comparing.
    std::optional<qint64> userAnswer;
    std::optional<qint64> correctAnswer;
    ZENDOR_RECORD(OnlineExamAnswerListDataModel, id, userAnswer, correctAnswer)
    ZENDOR_JSON_KEYS(OnlineExamAnswerListDataModel, (id, "id"), (userAnswer, "user_answer"),
                     (correctAnswer, "correct_answer"))
};

struct OnlineExamAnswerListModel {
    // Holds one page of the sheet. The data source asks for 100 rows at a time, so a longer sheet
    // is spread over several models.
    std::optional<model::ImmutableList<OnlineExamAnswerListDataModel>> data;
    ZENDOR_RECORD(OnlineExamAnswerListModel, data)
    ZENDOR_JSON_KEYS(OnlineExamAnswerListModel, (data, "data"))
};

// Each of these functions builds a new entity from a const model, so the model can still be used
// afterwards.
OnlineExamResultListEntity toOnlineExamResultListEntity(const OnlineExamResultListModel& model);
OnlineExamResultEntity toOnlineExamResultEntity(const OnlineExamResultModel& model);
OnlineExamAnswerListEntity toOnlineExamAnswerListEntity(const OnlineExamAnswerListModel& model);

} // namespace zendor::online_exam
