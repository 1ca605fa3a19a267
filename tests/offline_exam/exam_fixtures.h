#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"

#include <memory>
#include <vector>

namespace zendor::test {

inline std::shared_ptr<OfflineExamItemModel> examItem(qint64 id, qint64 correctAnswer)
{
    auto item = std::make_shared<OfflineExamItemModel>();
    question_bank::TestItemData row;
    row.id = id;
    row.correctAnswer = correctAnswer;
    item->item = row;
    return item;
}

// A lesson of `count` questions with ids first, first + 1, ..., every correct answer 1.
inline std::shared_ptr<OfflineExamLessonModel> examLesson(qint64 first, qint64 count, std::optional<qint64> weight)
{
    auto lesson = std::make_shared<OfflineExamLessonModel>();
    lesson->courseId = first;
    lesson->questionsCount = count;
    lesson->weight = weight;
    lesson->testItems = OfflineExamItems{};
    for (qint64 id = first; id < first + count; ++id)
        lesson->testItems->push_back(examItem(id, 1));
    return lesson;
}

// An exam of the lessons, its questions those of the lessons in order.
inline std::shared_ptr<OfflineExamResultModel>
examOf(const std::vector<std::shared_ptr<OfflineExamLessonModel>>& lessons, std::optional<qint64> negativePoint,
       std::optional<qint64> definedDuration = std::nullopt)
{
    auto result = std::make_shared<OfflineExamResultModel>();
    result->negativePoint = negativePoint;
    result->definedDuration = definedDuration;
    result->courses = lessons;
    result->testItems = OfflineExamItems{};
    for (const auto& lesson : lessons)
        result->testItems->insert(result->testItems->end(), lesson->testItems->begin(), lesson->testItems->end());
    result->totalQuestionsCount = qint64(result->testItems->size());
    return result;
}

// Answers `correct` questions right (option 1) and `wrong` wrong (option 2), from `first` on.
inline OfflineExamAnswers answersFrom(qint64 first, qint64 correct, qint64 wrong)
{
    OfflineExamAnswers answers;
    for (qint64 i = 0; i < correct; ++i)
        answers.emplace_back(first + i, 1);
    for (qint64 i = 0; i < wrong; ++i)
        answers.emplace_back(first + correct + i, 2);
    return answers;
}

inline OfflineExamAnswers joined(OfflineExamAnswers a, const OfflineExamAnswers& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace zendor::test
