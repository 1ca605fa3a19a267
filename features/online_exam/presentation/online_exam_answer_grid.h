#pragma once

#include "core/base/model/immutable_map.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zendor {
class BottomSheetRoute;
} // namespace zendor

namespace zendor::online_exam {

// The lesson headers over the grid's rows: per distinct lesson, in order of first appearance,
// its name and then none for its other questions. All questions without a lesson count as one
// lesson of one entry, so with two of them the list is shorter than the questions.
std::vector<std::optional<QString>> answerGridHeaders(const std::vector<question_bank::TestItemEntity>& questions);

struct OnlineExamAnswerGrid {
    QWidget* context = nullptr;
    std::optional<std::vector<question_bank::TestItemEntity>> questions;
    model::ImmutableMap<qint64, qint64> answers;
    std::function<void(int)> onQuestionTap;
};

// "پاسخنامه": the unanswered count and one row per question; a tap closes the sheet first.
BottomSheetRoute* showOnlineExamAnswerGrid(const OnlineExamAnswerGrid& grid);

} // namespace zendor::online_exam
