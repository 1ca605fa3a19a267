#pragma once

#include "features/question_bank/api/domain/question_entity.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace zendor::question_bank {

// A stored question held as bytes in a block that a whole list shares, for lists too long to
// hold as entities (a review of 10,000 questions shows a few at a time): the block keeps them
// compressed a few dozen at a time, against the entity's 2.5 KB each. What a list finds and
// marks questions by stays beside the bytes.
class PackedQuestionBlock;

class PackedQuestion {
public:
    std::optional<qint64> id{};
    std::optional<bool> favorite{};

    // The fields a stored question has (the online-exam ones, its count and number in the
    // editor are not kept), in a block of its own.
    static PackedQuestion pack(const TestItemEntity& question);
    TestItemEntity unpack() const;

private:
    friend class PackedQuestionsWriter;

    std::shared_ptr<const PackedQuestionBlock> block_;
    quint32 chunk_ = 0;
    quint32 offset_ = 0; // in its chunk
    quint32 size_ = 0;
};

// Packs questions one after another into one block: no allocation per question, so the
// entities a long list is made from leave no holes between its questions when freed.
class PackedQuestionsWriter {
public:
    PackedQuestionsWriter();
    ~PackedQuestionsWriter();
    PackedQuestionsWriter(const PackedQuestionsWriter&) = delete;
    PackedQuestionsWriter& operator=(const PackedQuestionsWriter&) = delete;

    void add(const TestItemEntity& question);
    // The questions added, in order; the writer is spent.
    std::vector<PackedQuestion> finish();

private:
    void closeChunk();

    std::shared_ptr<PackedQuestionBlock> block_;
    QByteArray chunk_;
    std::size_t inChunk_ = 0;
    std::vector<PackedQuestion> questions_;
};

} // namespace zendor::question_bank
