/*
 * Gives each option of a question its letter, content and comparable value, and decides how it is
 * drawn. Positions run from 1 to 4, and anything outside gives an empty result instead of an
 * error. The chosen and correct values must be made with the same useOptionIds as the option's own
 * value, or optionAppearance compares positions with ids.
 */
#include "features/question_bank/api/presentation/option_values.h"

#include <algorithm>
#include <array>

namespace zendor::question_bank {

QString optionLabel(int position)
{
    static const std::array<QString, kOptionCount> labels{QStringLiteral("الف"), QStringLiteral("ب"),
                                                          QStringLiteral("ج"), QStringLiteral("د")};
    // Position 1 reads index 0 and position 4 index 3; 0 and 5 give an empty string.
    return position >= 1 && position <= kOptionCount ? labels.at(static_cast<std::size_t>(position - 1)) : QString();
}

const std::optional<QuestionContent>& optionAt(const TestItemEntity& item, int position)
{
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::optional<QuestionContent> none;
    switch (position) {
    case 1:
        return item.option1;
    case 2:
        return item.option2;
    case 3:
        return item.option3;
    case 4:
        return item.option4;
    default:
        return none;
    }
}

std::optional<qint64> optionValue(const TestItemEntity& item, int position, bool useOptionIds)
{
    if (position < 1 || position > kOptionCount)
        return std::nullopt;
    // The position counts as the value even when the option has no content; only the id mode looks
    // at the content.
    if (!useOptionIds)
        return position;
    const std::optional<QuestionContent>& option = optionAt(item, position);
    return option ? option->id : std::nullopt;
}

std::optional<qint64> correctOptionValue(const TestItemEntity& item, bool useOptionIds)
{
    if (!item.correctAnswer)
        return std::nullopt;
    // Clamping happens before the cast to int, so a huge number can't wrap into a valid position.
    // A stored 9 becomes 5 and -3 becomes 0, both of which optionValue rejects; 1 to 4 pass
    // unchanged.
    return optionValue(item, static_cast<int>(std::clamp<qint64>(*item.correctAnswer, 0, kOptionCount + 1)),
                       useOptionIds);
}

OptionAppearance optionAppearance(const std::optional<qint64>& value, const OptionSelection& selection)
{
    if (!value)
        return {};
    // The value is known to be set here, so an empty groupValue or correctAnswer compares unequal.
    // Without the check above, two empty optionals would match and an option without a value would
    // look chosen.
    const bool chosen = selection.groupValue == value;
    if (!selection.answerShown)
        return {.marked = chosen, .label = chosen ? OptionTone::positive : OptionTone::text};
    const bool correct = selection.correctAnswer == value;
    // Shown with nothing chosen: the correct option carries the mark.
    const bool marked = selection.groupValue ? chosen : correct;
    // With 2 correct and 3 chosen, option 2 is positive but unmarked, option 3 is marked and
    // negative, and options 1 and 4 stay plain.
    if (correct)
        return {.marked = marked, .label = OptionTone::positive, .optionText = OptionTone::positive};
    // Without a correct option nothing is wrong: the choice keeps its mark, in text colour.
    if (chosen && selection.correctAnswer)
        return {.marked = true, .label = OptionTone::negative, .optionText = OptionTone::negative};
    return {.marked = marked};
}

} // namespace zendor::question_bank
