/*
 * Plain value records for exam results: the list of exams, one exam's result with its lessons, and
 * the answers question by question. Every member is optional, so an absent value stays distinct
 * from zero or an empty text, and readers must test before use. Nothing here computes or checks
 * the figures. ZENDOR_RECORD names the members that equality and the text form cover, so a new
 * member has to be listed there too.
 */
#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"
#include "features/online_exam/api/domain/exam_type.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

struct OnlineExamResultListDataEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> provider;
    // examTypeFromWireName gives none for an unknown word, so an empty type needs handling.
    std::optional<ExamType> examType;
    // ISO texts as the server sent them.
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<bool> isEntered;
    ZENDOR_RECORD(OnlineExamResultListDataEntity, id, title, provider, examType, startTime, endTime, isEntered)
};

// No data and an empty list are two different states.
struct OnlineExamResultListEntity {
    std::optional<model::ImmutableList<OnlineExamResultListDataEntity>> data;
    ZENDOR_RECORD(OnlineExamResultListEntity, data)
};

// The counts here belong to one lesson; the members of the same names in OnlineExamResultEntity
// belong to the whole exam.
struct ExamLessonsEntity {
    std::optional<QString> lessonCategory;
    std::optional<qint64> testCount;
    std::optional<qint64> lessonCoefficient;
    std::optional<double> lessonScore;
    std::optional<qint64> lessonBalance;
    std::optional<qint64> totalCorrectAnswerCount;
    std::optional<qint64> totalWrongAnswerCount;
    std::optional<qint64> totalNoAnswerCount;
    ZENDOR_RECORD(ExamLessonsEntity, lessonCategory, testCount, lessonCoefficient, lessonScore, lessonBalance,
                  totalCorrectAnswerCount, totalWrongAnswerCount, totalNoAnswerCount)
};

struct OnlineExamResultEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> provider;
    std::optional<ExamType> examType;
    std::optional<QString> description;
    std::optional<qint64> examTestCount;
    std::optional<qint64> negativePoint;
    std::optional<qint64> totalCorrectAnswerCount;
    std::optional<qint64> totalWrongAnswerCount;
    std::optional<qint64> totalNoAnswerCount;
    std::optional<double> totalScore;
    std::optional<qint64> examDuration; // minutes
    std::optional<model::ImmutableList<ExamLessonsEntity>> examLessons;
    // Both times are texts, so they must be parsed before the time taken can be compared with
    // examDuration.
    std::optional<QString> userExamStartTime;
    std::optional<QString> userExamEndTime;
    std::optional<QString> field;
    std::optional<QString> grade;
    std::optional<bool> isEntered;
    std::optional<double> maxUsersScore;
    std::optional<double> minUsersScore;
    std::optional<qint64> balance; // none until the server has computed it
    std::optional<qint64> rank; // likewise
    ZENDOR_RECORD(OnlineExamResultEntity, id, title, provider, examType, description, examTestCount, negativePoint,
                  totalCorrectAnswerCount, totalWrongAnswerCount, totalNoAnswerCount, totalScore, examDuration,
                  examLessons, userExamStartTime, userExamEndTime, field, grade, isEntered, maxUsersScore,
                  minUsersScore, balance, rank)
};

// Two empty optionals compare equal, so check that userAnswer has a value before comparing it with
// correctAnswer.
struct OnlineExamAnswerListDataEntity {
    std::optional<qint64> id;
    std::optional<qint64> userAnswer;
    std::optional<qint64> correctAnswer;
    ZENDOR_RECORD(OnlineExamAnswerListDataEntity, id, userAnswer, correctAnswer)
};

struct OnlineExamAnswerListEntity {
    std::optional<model::ImmutableList<OnlineExamAnswerListDataEntity>> data;
    ZENDOR_RECORD(OnlineExamAnswerListEntity, data)
};

} // namespace zendor::online_exam
