#pragma once

#include "features/question_bank/question_editor/presentation/edit_create_question_state.h"

#include <array>

namespace zendor::question_bank {

// The four option parts, in their order on the form.
inline constexpr std::array kOptionParts{AttachmentName::option1, AttachmentName::option2, AttachmentName::option3,
                                         AttachmentName::option4};

// The six part texts of the form as they are stored: a text blank after trimming is none,
// any other text is kept as typed.
struct PartTexts {
    std::optional<QString> question{};
    std::array<std::optional<QString>, 4> options{};
    std::optional<QString> answer{};

    static PartTexts fromTyped(const QString& question, const std::array<QString, 4>& options, const QString& answer);
};

std::optional<QString> storedText(const QString& typed);

// The entries of the question's images, one per part that has one.
Attachments attachmentsOf(const TestItemEntity& question);

// A copy whose part images are exactly the attachments (none where a part has no entry).
TestItemEntity applyAttachments(const TestItemEntity& question, const std::optional<Attachments>& attachments);

// The question to store, made from `base` (left untouched): the texts, the correct answer
// and the attachments of the form; everything else comes from the base.
TestItemEntity composeQuestion(const TestItemEntity& base, const PartTexts& texts, std::optional<qint64> answer,
                               const std::optional<Attachments>& attachments);

// True when both give the same stored row, every column.
bool storesTheSame(const TestItemEntity& a, const TestItemEntity& b);

} // namespace zendor::question_bank
