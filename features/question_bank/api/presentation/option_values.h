#pragma once

#include "features/question_bank/api/domain/question_entity.h"

#include <QString>

#include <optional>

namespace zendor::question_bank {

inline constexpr int kOptionCount = 4;

// "الف", "ب", "ج", "د" for positions 1 to 4.
QString optionLabel(int position);

// The option content at position 1 to 4; none outside that range or when absent.
const std::optional<QuestionContent>& optionAt(const TestItemEntity& item, int position);

// What a tap on the option sends and what it is compared with: its position, or with
// useOptionIds its content's id; an option without an id has no value.
std::optional<qint64> optionValue(const TestItemEntity& item, int position, bool useOptionIds);

// The value of the option at the question's correct number; none when the number is absent
// or outside 1 to 4, or that option has no value.
std::optional<qint64> correctOptionValue(const TestItemEntity& item, bool useOptionIds);

enum class OptionTone { text, positive, negative };

struct OptionAppearance {
    bool marked = false;
    OptionTone label = OptionTone::text;
    OptionTone optionText = OptionTone::text;

    friend bool operator==(const OptionAppearance&, const OptionAppearance&) = default;
};

struct OptionSelection {
    std::optional<qint64> groupValue; // the chosen value
    std::optional<qint64> correctAnswer; // the correct value, when known
    bool answerShown = false;
};

// How an option of value v is drawn. An option without a value matches nothing.
OptionAppearance optionAppearance(const std::optional<qint64>& value, const OptionSelection& selection);

} // namespace zendor::question_bank
