#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

namespace zendor {

// The content of a question attachment, an option or an answer attachment; the
// six content columns of test_item hold it as JSON text.
struct QuestionContent {
    std::optional<qint64> id{};
    std::optional<QString> text{};
    std::optional<QString> image{};
    std::optional<QString> video{};
    std::optional<QString> audio{};

    friend bool operator==(const QuestionContent&, const QuestionContent&) = default;

    // Missing keys read as null; a value of another kind, or a non-object, throws.
    static QuestionContent fromJson(const nlohmann::ordered_json& json);
    // Always all five keys, in order, nulls included.
    nlohmann::ordered_json toJson() const;
};

} // namespace zendor
