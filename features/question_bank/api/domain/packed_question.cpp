/*
 * Packs questions into compressed chunks of bytes and rebuilds single questions from them. The
 * writer appends each question's fields to an open chunk and notes the chunk number, offset and
 * size; a full chunk is compressed into a block that all the questions of the list share.
 * Unpacking asks the block for the chunk, cuts out the question's bytes and reads the fields in
 * the order they were written. The id and the favorite mark stay outside the bytes, so they can be
 * read without uncompressing.
 */
#include "features/question_bank/api/domain/packed_question.h"

#include <QDataStream>
#include <QIODevice>

#include <mutex>

namespace zendor::question_bank {
namespace {

// Uncompressing a chunk takes microseconds, and a package's repeated wording falls inside one.
constexpr std::size_t kQuestionsPerChunk = 32;
// zlib's fastest level: the default level took half of a review's opening for some 9 % fewer
// bytes (bench/review_bench.cpp).
constexpr int kCompressionLevel = 1;

// A presence flag goes first and the value only when there is one, so an empty optional costs one
// byte and stays distinct from an empty text.
template <class T>
void put(QDataStream& out, const std::optional<T>& value)
{
    out << value.has_value();
    if (value)
        out << *value;
}

// Leaves the target untouched when the flag is false, so the target has to start empty.
template <class T>
void take(QDataStream& in, std::optional<T>& value)
{
    bool present = false;
    in >> present;
    if (!present)
        return;
    T read{};
    in >> read;
    value = std::move(read);
}

void put(QDataStream& out, const QuestionContent& content)
{
    put(out, content.id);
    put(out, content.text);
    put(out, content.image);
    put(out, content.video);
    put(out, content.audio);
}

void take(QDataStream& in, QuestionContent& content)
{
    take(in, content.id);
    take(in, content.text);
    take(in, content.image);
    take(in, content.video);
    take(in, content.audio);
}

// As a non-template overload this wins over the template above, so a content is written field by
// field.
void put(QDataStream& out, const std::optional<QuestionContent>& content)
{
    out << content.has_value();
    if (content)
        put(out, *content);
}

void take(QDataStream& in, std::optional<QuestionContent>& content)
{
    bool present = false;
    in >> present;
    if (!present)
        return;
    // Emplaced before its fields are read, so a content whose fields are all empty still comes
    // back as present.
    content.emplace();
    take(in, *content);
}

// How the options list is kept: it mostly repeats the four option fields, so then only that is said.
enum class OptionsForm : quint8 { none, theFourOptions, ownList };

// True only for a list of exactly four items, each equal to the option field at its place, with
// all four fields set. takeOptions relies on that when it dereferences them.
bool repeatsTheFourOptions(const TestItemEntity& question)
{
    const std::optional<QuestionContent>* fields[] = {&question.option1, &question.option2, &question.option3,
                                                      &question.option4};
    if (!question.options || question.options->size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!*fields[i] || !(**fields[i] == (*question.options)[i]))
            return false;
    }
    return true;
}

// An empty list is not the same as none: it goes out as ownList with a count of 0, while an unset
// list is just the tag.
void putOptions(QDataStream& out, const TestItemEntity& question)
{
    if (!question.options) {
        out << quint8(OptionsForm::none);
    } else if (repeatsTheFourOptions(question)) {
        out << quint8(OptionsForm::theFourOptions);
    } else {
        out << quint8(OptionsForm::ownList) << quint32(question.options->size());
        for (const QuestionContent& option : *question.options)
            put(out, option);
    }
}

// Rebuilds a repeated list from the entity's own option fields, so those four must have been read
// before this is called.
void takeOptions(QDataStream& in, TestItemEntity& question)
{
    quint8 form = 0;
    in >> form;
    if (OptionsForm(form) == OptionsForm::theFourOptions) {
        question.options = model::ImmutableList<QuestionContent>{*question.option1, *question.option2,
                                                                 *question.option3, *question.option4};
    } else if (OptionsForm(form) == OptionsForm::ownList) {
        quint32 count = 0;
        in >> count;
        std::vector<QuestionContent> options(count);
        for (QuestionContent& option : options)
            take(in, option);
        question.options = model::ImmutableList<QuestionContent>(std::move(options));
    }
}

// The order is the format, since the bytes carry no field names: unpack must take the same fields
// in the same order, and a new field has to be added to both.
void putFields(QDataStream& out, const TestItemEntity& question)
{
    put(out, question.quizPackage);
    put(out, question.questionText);
    put(out, question.questionImage);
    put(out, question.questionVideo);
    put(out, question.questionAudio);
    put(out, question.correctAnswer);
    put(out, question.answerText);
    put(out, question.answerImage);
    put(out, question.answerVideo);
    put(out, question.answerAudio);
    put(out, question.questionPrice);
    put(out, question.questionRank);
    put(out, question.questionAttachment);
    put(out, question.option1);
    put(out, question.option2);
    put(out, question.option3);
    put(out, question.option4);
    put(out, question.answerAttachment);
    putOptions(out, question);
}

} // namespace

// The packed bytes of a list, compressed a chunk of questions at a time: a question is read by
// uncompressing its chunk, and the chunk read last is kept for its neighbours.
class PackedQuestionBlock {
public:
    // A chunk is later found by its position, so chunks must arrive in the order in which the
    // writer numbered them.
    void addChunk(const QByteArray& bytes)
    {
        QByteArray compressed = qCompress(bytes, kCompressionLevel);
        compressed.squeeze(); // qCompress keeps room for the uncompressed size
        chunks_.push_back(std::move(compressed));
    }

    QByteArray chunk(std::size_t index) const
    {
        // Readers on several threads may replace the cached chunk through this const method, so
        // the lock covers both the check and the copy.
        const std::lock_guard lock(mutex_);
        if (cachedIndex_ != index) {
            cached_ = qUncompress(chunks_.at(index));
            // Set after the bytes, so if at() throws, the index still names the chunk that is
            // cached.
            cachedIndex_ = index;
        }
        // QByteArray shares its data, so this copy is cheap and stays valid when another chunk
        // takes over the cache.
        return cached_;
    }

private:
    std::vector<QByteArray> chunks_;
    mutable std::mutex mutex_;
    mutable std::optional<std::size_t> cachedIndex_;
    mutable QByteArray cached_;
};

PackedQuestionsWriter::PackedQuestionsWriter() : block_(std::make_shared<PackedQuestionBlock>())
{
}

PackedQuestionsWriter::~PackedQuestionsWriter() = default;

void PackedQuestionsWriter::add(const TestItemEntity& question)
{
    PackedQuestion packed;
    packed.id = question.id;
    packed.favorite = question.favorite;
    // The number of chunks filled before this question: with 40 questions already added, 40 / 32
    // gives chunk 1.
    packed.chunk_ = quint32(questions_.size() / kQuestionsPerChunk);
    packed.offset_ = quint32(chunk_.size());
    // Append keeps the questions already in the open chunk; the size is then how far the chunk
    // grew past the offset.
    QDataStream out(&chunk_, QIODevice::WriteOnly | QIODevice::Append);
    putFields(out, question);
    packed.size_ = quint32(chunk_.size()) - packed.offset_;
    questions_.push_back(std::move(packed));
    if (++inChunk_ == kQuestionsPerChunk)
        closeChunk();
}

void PackedQuestionsWriter::closeChunk()
{
    block_->addChunk(chunk_);
    chunk_.clear();
    inChunk_ = 0;
}

// Call once, after the last add: the list is moved out, so chunk numbers would start again at 0
// while the block keeps its old chunks.
std::vector<PackedQuestion> PackedQuestionsWriter::finish()
{
    // Closes a last chunk that is not full: of 70 questions, add closed two chunks and the
    // remaining 6 are closed here.
    if (inChunk_ > 0)
        closeChunk();
    // Each question shares ownership of the block, so one question still held keeps the whole
    // list's chunks in memory.
    for (PackedQuestion& question : questions_)
        question.block_ = block_;
    return std::move(questions_);
}

// Gives the question a block of its own with a single chunk, which shares no compression with
// other questions.
PackedQuestion PackedQuestion::pack(const TestItemEntity& question)
{
    PackedQuestionsWriter writer;
    writer.add(question);
    return writer.finish().front();
}

TestItemEntity PackedQuestion::unpack() const
{
    TestItemEntity question{.id = id};
    // Without a block there are no bytes to read, so only the id is filled.
    if (!block_)
        return question;
    const QByteArray chunk = block_->chunk(chunk_);
    // fromRawData copies nothing, so the local chunk must outlive the stream that reads from it.
    QDataStream in(QByteArray::fromRawData(chunk.constData() + offset_, size_));
    take(in, question.quizPackage);
    take(in, question.questionText);
    take(in, question.questionImage);
    take(in, question.questionVideo);
    take(in, question.questionAudio);
    take(in, question.correctAnswer);
    take(in, question.answerText);
    take(in, question.answerImage);
    take(in, question.answerVideo);
    take(in, question.answerAudio);
    take(in, question.questionPrice);
    take(in, question.questionRank);
    take(in, question.questionAttachment);
    take(in, question.option1);
    take(in, question.option2);
    take(in, question.option3);
    take(in, question.option4);
    take(in, question.answerAttachment);
    takeOptions(in, question);
    // Comes from the packed question rather than the bytes, so changing the mark there needs no
    // repacking.
    question.favorite = favorite;
    return question;
}

} // namespace zendor::question_bank
