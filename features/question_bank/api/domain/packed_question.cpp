#include "features/question_bank/api/domain/packed_question.h"

#include <QDataStream>
#include <QIODevice>

namespace zendor::question_bank {
namespace {

template <class T>
void put(QDataStream& out, const std::optional<T>& value)
{
    out << value.has_value();
    if (value)
        out << *value;
}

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
    content.emplace();
    take(in, *content);
}

// How the options list is kept: it mostly repeats the four option fields, so then only that is said.
enum class OptionsForm : quint8 { none, theFourOptions, ownList };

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

PackedQuestionsWriter::PackedQuestionsWriter() : out_(&block_, QIODevice::WriteOnly)
{
}

void PackedQuestionsWriter::add(const TestItemEntity& question)
{
    PackedQuestion packed;
    packed.id = question.id;
    packed.favorite = question.favorite;
    packed.offset_ = quint32(block_.size());
    putFields(out_, question);
    packed.size_ = quint32(block_.size()) - packed.offset_;
    questions_.push_back(std::move(packed));
}

std::vector<PackedQuestion> PackedQuestionsWriter::finish()
{
    block_.squeeze();
    const auto block = std::make_shared<const QByteArray>(std::move(block_));
    for (PackedQuestion& question : questions_)
        question.block_ = block;
    return std::move(questions_);
}

PackedQuestion PackedQuestion::pack(const TestItemEntity& question)
{
    PackedQuestionsWriter writer;
    writer.add(question);
    return writer.finish().front();
}

TestItemEntity PackedQuestion::unpack() const
{
    TestItemEntity question{.id = id};
    if (!block_)
        return question;
    QDataStream in(QByteArray::fromRawData(block_->constData() + offset_, size_));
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
    question.favorite = favorite;
    return question;
}

} // namespace zendor::question_bank
