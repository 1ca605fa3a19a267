#pragma once

#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/api/domain/packed_question.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <stdexcept>
#include <vector>

namespace zendor::question_bank {

// A stored row that cannot become an entity (a content column that is not a
// question-content JSON object). The row itself is left as it is.
class RowFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

TestItemEntity toQuestionEntity(const TestItemData& row);
// Whether toQuestionEntity reads the row: each content column is empty or a question-content object.
bool isReadableQuestionRow(const TestItemData& row);
// One entity per row; a row that fails its conversion is logged and left out,
// so one damaged question does not hide the rest of its package.
std::vector<TestItemEntity> toQuestionEntities(const std::vector<TestItemData>& rows);
// The row's entity, or none (logged) when it cannot be read: what toQuestionEntities does per row.
std::optional<TestItemEntity> readableQuestion(const TestItemData& row);
// The same, each entity packed as it is made: a long list never lies there as entities.
std::vector<PackedQuestion> toPackedQuestions(const std::vector<TestItemData>& rows);
TestItemData toQuestionRow(const TestItemEntity& entity);

TestItemData copyTestItemWithText(TestItemData row, std::optional<QString> text);

} // namespace zendor::question_bank
