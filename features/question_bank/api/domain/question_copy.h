#pragma once

#include "features/question_bank/api/domain/question_entity.h"

#include <functional>

namespace zendor::question_bank {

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
