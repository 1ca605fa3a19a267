#pragma once

#include <QString>
#include <QtGlobal>

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <optional>

namespace zendor::question_bank {

// The content of a question attachment, an option or an answer attachment; the
// six content columns of test_item hold it as JSON text.
struct QuestionContent {
    std::optional<qint64> id{};
    std::optional<QString> text{};
    std::optional<QString> image{};
    std::optional<QString> video{};
    std::optional<QString> audio{};

    ZENDOR_RECORD(QuestionContent, id, text, image, video, audio)
    ZENDOR_JSON_KEYS(QuestionContent, (id, "id"), (text, "text"), (image, "image"), (video, "video"), (audio, "audio"))
};

} // namespace zendor::question_bank
