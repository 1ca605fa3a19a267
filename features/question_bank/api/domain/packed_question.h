#pragma once

#include "features/question_bank/api/domain/question_entity.h"

#include <QByteArray>

namespace zendor::question_bank {

// A stored question held in one block of bytes, for lists too long to hold as entities (a
// review of 10,000 questions shows a few at a time): about 350 bytes against the entity's
// 2.5 KB. What a list finds and marks questions by stays beside the block.
class PackedQuestion {
public:
    std::optional<qint64> id{};
    std::optional<bool> favorite{};

    // The fields a stored question has (the online-exam ones, its count and number in the
    // editor are not kept).
    static PackedQuestion pack(const TestItemEntity& question);
    TestItemEntity unpack() const;

private:
    QByteArray fields_;
};

} // namespace zendor::question_bank
