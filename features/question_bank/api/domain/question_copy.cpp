/*
 * Copies a whole question, then overwrites just the fields whose producer is set, so fields with
 * no producer slot, such as the id and the video and audio fields, come through as they were.
 */
#include "features/question_bank/api/domain/question_copy.h"

namespace zendor::question_bank {
namespace {

template <typename T>
void replaceWith(std::optional<T>& field, const ValueProducer<T>& producer)
{
    // Tests the producer, not its result: one that returns nullopt clears the field, while an
    // unset one leaves it alone.
    if (producer)
        field = producer();
}

} // namespace

TestItemEntity copyQuestionWith(const TestItemEntity& entity, const QuestionReplacements& replacements)
{
    TestItemEntity copy = entity;
    replaceWith(copy.questionText, replacements.questionText);
    replaceWith(copy.questionImage, replacements.questionImage);
    replaceWith(copy.correctAnswer, replacements.correctAnswer);
    replaceWith(copy.answerText, replacements.answerText);
    replaceWith(copy.answerImage, replacements.answerImage);
    replaceWith(copy.option1, replacements.option1);
    replaceWith(copy.option2, replacements.option2);
    replaceWith(copy.option3, replacements.option3);
    replaceWith(copy.option4, replacements.option4);
    // The list is replaced apart from option1 to option4, so a producer for option2 alone leaves
    // the old entry in the list.
    replaceWith(copy.options, replacements.options);
    replaceWith(copy.favorite, replacements.favorite);
    replaceWith(copy.questionCount, replacements.questionCount);
    replaceWith(copy.questionNumber, replacements.questionNumber);
    return copy;
}

} // namespace zendor::question_bank
