#pragma once

#include <QString>
#include <QtGlobal>

#include "core/app/model/record.h"
#include "core/utils/json.h"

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

    // Missing keys read as null; a value of another kind, or a non-object, throws.
    static QuestionContent fromJson(const Json& object);
    // Always all five keys, in order, nulls included.
    Json toJson() const;

    ZENDOR_RECORD(QuestionContent, id, text, image, video, audio)
};

} // namespace zendor
