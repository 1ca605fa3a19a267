#pragma once

#include "features/online_exam/api/domain/exam_type.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zendor::online_exam {

struct OnlineExamLessonsEntity {
    std::optional<QString> lessonCategory;
    std::optional<qint64> testCount;
    std::optional<qint64> lessonCoefficient;
};

// One exam as the pages hand it around. The store list changes isPurchased, isAddedToCart
// and itemCartId in place, so every holder of the same exam sees its marks.
struct OnlineExamListDataEntity {
    std::optional<qint64> id;
    std::optional<QString> owner;
    std::optional<QString> title;
    std::optional<QString> description;
    // ISO texts as the server sent them.
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<qint64> examDuration;
    std::optional<ExamType> examType;
    // In toman, rounded from the API's thousands when the record is read.
    std::optional<qint64> examPricePerParticipant;
    std::optional<qint64> negativePoint;
    std::optional<qint64> examTestCount;
    std::optional<qint64> itemCartId;
    std::optional<bool> isPurchased;
    std::optional<bool> isAddedToCart;
    std::optional<std::vector<OnlineExamLessonsEntity>> examLessons;
    std::optional<QString> field;
    std::optional<QString> grade;
};

using OnlineExam = std::shared_ptr<OnlineExamListDataEntity>;

struct OnlineExamListEntity {
    std::optional<std::vector<OnlineExam>> data;
};

} // namespace zendor::online_exam
