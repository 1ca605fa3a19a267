/*
 * Builds taken exams and answer lists in memory. examLesson numbers its questions consecutively
 * from a first id, examOf joins lessons into one exam, and answersFrom counts ids the same way, so
 * a test gives both the same first id. Lessons of one exam need id ranges that do not overlap, or
 * one answer could match two questions.
 */
#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"

#include <memory>
#include <vector>

namespace zendor::test {

inline std::shared_ptr<offline_exam::OfflineExamItemModel> examItem(qint64 id, qint64 correctAnswer)
{
    auto item = std::make_shared<offline_exam::OfflineExamItemModel>();
    question_bank::TestItemData row;
    row.id = id;
    row.correctAnswer = correctAnswer;
    item->item = row;
    return item;
}

// A lesson of `count` questions with ids first, first + 1, ..., every correct answer 1.
inline std::shared_ptr<offline_exam::OfflineExamLessonModel> examLesson(qint64 first, qint64 count,
                                                                        std::optional<qint64> weight)
{
    auto lesson = std::make_shared<offline_exam::OfflineExamLessonModel>();
    // The first question id doubles as the course id, so lessons with different first ids are
    // different courses too.
    lesson->courseId = first;
    lesson->questionsCount = count;
    lesson->weight = weight;
    lesson->testItems = offline_exam::OfflineExamItems{};
    for (qint64 id = first; id < first + count; ++id)
        lesson->testItems->push_back(examItem(id, 1));
    return lesson;
}

// An exam of the lessons, its questions those of the lessons in order.
inline std::shared_ptr<offline_exam::OfflineExamResultModel>
examOf(const std::vector<std::shared_ptr<offline_exam::OfflineExamLessonModel>>& lessons,
       std::optional<qint64> negativePoint, std::optional<qint64> definedDuration = std::nullopt)
{
    auto result = std::make_shared<offline_exam::OfflineExamResultModel>();
    result->negativePoint = negativePoint;
    result->definedDuration = definedDuration;
    result->courses = lessons;
    result->testItems = offline_exam::OfflineExamItems{};
    // The exam and its lessons share the same item pointers, so a change to an item shows in both.
    // Each lesson must have its testItems set, as examLesson leaves them.
    for (const auto& lesson : lessons)
        result->testItems->insert(result->testItems->end(), lesson->testItems->begin(), lesson->testItems->end());
    result->totalQuestionsCount = qint64(result->testItems->size());
    return result;
}

// Answers `correct` questions right (option 1) and `wrong` wrong (option 2), from `first` on.
inline offline_exam::OfflineExamAnswers answersFrom(qint64 first, qint64 correct, qint64 wrong)
{
    offline_exam::OfflineExamAnswers answers;
    // answersFrom(1, 2, 1) gives (1, 1), (2, 1) and (3, 2). Questions after these get no entry and
    // so stay unanswered.
    for (qint64 i = 0; i < correct; ++i)
        answers.emplace_back(first + i, 1);
    for (qint64 i = 0; i < wrong; ++i)
        answers.emplace_back(first + correct + i, 2);
    return answers;
}

// The first list is taken by value, so the caller's own list stays as it was.
inline offline_exam::OfflineExamAnswers joined(offline_exam::OfflineExamAnswers a,
                                               const offline_exam::OfflineExamAnswers& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace zendor::test
