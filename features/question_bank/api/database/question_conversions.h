#pragma once

#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <functional>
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
TestItemData toQuestionRow(const TestItemEntity& entity);

TestItemData copyTestItemWithText(TestItemData row, std::optional<QString> text);

// Each set producer gives a field's new value (which may be empty); an unset one keeps the field.
template <typename T>
using ValueProducer = std::function<std::optional<T>()>;

struct QuestionReplacements {
    ValueProducer<QString> questionText{};
    ValueProducer<QString> questionImage{};
    ValueProducer<qint64> correctAnswer{};
    ValueProducer<QString> answerText{};
    ValueProducer<QString> answerImage{};
    ValueProducer<QuestionContent> option1{};
    ValueProducer<QuestionContent> option2{};
    ValueProducer<QuestionContent> option3{};
    ValueProducer<QuestionContent> option4{};
    ValueProducer<model::ImmutableList<QuestionContent>> options{};
    ValueProducer<bool> favorite{};
    ValueProducer<qint64> questionCount{};
    ValueProducer<qint64> questionNumber{};
};

TestItemEntity copyQuestionWith(const TestItemEntity& entity, const QuestionReplacements& replacements = {});

} // namespace zendor::question_bank
