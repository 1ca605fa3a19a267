/*
 * Converts stored question rows to entities and back, where six columns hold a content object as
 * JSON text. Decoding tries a fast reader for the compact form first and falls back to a full JSON
 * parse, whose failure becomes a RowFormatError naming the question and column. The single
 * conversion lets that error through; the tolerant one logs it and gives none, and the list and
 * packed conversions build on the tolerant one. Writing back encodes each content again.
 */
#include "features/question_bank/api/data/question_conversions.h"

#include "features/question_bank/database/database_log.h"

namespace zendor::question_bank {

namespace {

// Reads the content in the one form this application writes it, {"id":1,"text":"…","image":null,
// "video":null,"audio":null} (toJson's keys in order, no blanks, no escapes), in place: a review
// of 10,000 questions parsed 40,000 of them, a whole JSON parse each. None for any other form,
// which the full reader takes, so both read every text alike.
class CompactContentReader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit CompactContentReader(QStringView json) : json_(json) {}

    std::optional<QuestionContent> read()
    {
        QuestionContent content;
        // The tests run left to right and each success moves at_ past what it matched, so their
        // order is the order of the keys. The first mismatch ends the chain and the partly filled
        // content is dropped. The final test refuses anything after the closing brace.
        if (!literal(u"{\"id\":") || !integer(content.id) || !literal(u",\"text\":") || !string(content.text) ||
            !literal(u",\"image\":") || !string(content.image) || !literal(u",\"video\":") || !string(content.video) ||
            !literal(u",\"audio\":") || !string(content.audio) || !literal(u"}") || at_ != json_.size())
            return std::nullopt;
        return content;
    }

private:
    bool literal(std::u16string_view expected)
    {
        // at_ never passes the end of the text, so the slice is valid; at the very end it is empty
        // and no expected text matches.
        if (!json_.sliced(at_).startsWith(QStringView(expected)))
            return false;
        at_ += qsizetype(expected.size());
        return true;
    }

    bool null() { return literal(u"null"); }

    bool integer(std::optional<qint64>& value)
    {
        // A null is a successful read that leaves the value unset.
        if (null())
            return true;
        const qsizetype start = at_;
        if (at_ < json_.size() && json_[at_] == u'-')
            ++at_;
        // Marks where the digits begin, after a possible minus sign. For -12 the count is 2, while
        // the slice converted below starts at the sign and gives -12.
        const qsizetype digits = at_;
        while (at_ < json_.size() && json_[at_] >= u'0' && json_[at_] <= u'9')
            ++at_;
        // No leading zero, and short enough never to overflow.
        const qsizetype count = at_ - digits;
        // The zero count is tested first, so json_[digits] is read only when a digit is there. 0
        // passes and 007 is refused. Eighteen digits reach at most 999999999999999999, below the
        // 64-bit limit of 9223372036854775807; longer numbers go to the full parser.
        if (count == 0 || count > 18 || (json_[digits] == u'0' && count > 1))
            return false;
        value = json_.sliced(start, at_ - start).toLongLong();
        return true;
    }

    bool string(std::optional<QString>& value)
    {
        if (null())
            return true;
        if (!literal(u"\""))
            return false;
        const qsizetype start = at_;
        // With backslashes refused inside the loop, the first quote met is surely the closing one.
        while (at_ < json_.size() && json_[at_] != u'"') {
            const char16_t c = json_[at_].unicode();
            // Escapes, control characters and surrogates are the full reader's.
            if (c == u'\\' || c < 0x20 || QChar::isSurrogate(c))
                return false;
            ++at_;
        }
        // The text ended without a closing quote.
        if (at_ == json_.size())
            return false;
        // Copies the characters, so the content does not depend on the viewed text. An empty pair
        // of quotes gives a present, empty string, unlike null, which gives none.
        value = json_.sliced(start, at_ - start).toString();
        ++at_;
        return true;
    }

    QStringView json_;
    qsizetype at_ = 0;
};

QuestionContent decodeContent(const TestItemData& row, const char* column, const std::optional<QString>& text)
{
    // An absent column is not an error: it reads as a content with nothing set.
    if (!text)
        return {};
    // Failure here only means another form, not bad data. A text containing a quote or a line
    // break, for example, is escaped in JSON and so goes on to the parser below.
    if (std::optional<QuestionContent> compact = CompactContentReader(*text).read())
        return std::move(*compact);
    // Covers both malformed JSON and valid JSON that the model cannot read, so callers have one
    // exception type to handle for bad contents.
    try {
        return QuestionContent::fromJson(json::parse(text->toStdString()));
    } catch (const std::exception& error) {
        const std::string id = row.id ? std::to_string(*row.id) : std::string("without id");
        throw RowFormatError("Question " + id + ": column " + column +
                             " does not hold a question content object: " + error.what());
    }
}

std::optional<QString> encodeContent(const std::optional<QuestionContent>& content)
{
    // An absent content stays an absent column, whereas a present content with nothing set is
    // still written as an object.
    if (!content)
        return std::nullopt;
    return QString::fromStdString(content->toJson().dump());
}

} // namespace

TestItemEntity toQuestionEntity(const TestItemData& row)
{
    TestItemEntity entity;
    entity.id = row.id;
    entity.quizPackage = row.quizPackage;
    entity.questionText = row.questionText;
    entity.questionImage = row.questionImage;
    entity.questionVideo = row.questionVideo;
    entity.questionAudio = row.questionAudio;
    entity.correctAnswer = row.correctAnswer;
    entity.answerText = row.answerText;
    entity.answerImage = row.answerImage;
    entity.answerVideo = row.answerVideo;
    entity.answerAudio = row.answerAudio;
    entity.questionPrice = row.questionPrice;
    entity.questionRank = row.questionRank;
    entity.favorite = row.favorite;
    // The column name serves only the error message. The first unreadable column throws, and the
    // half-built entity is discarded.
    entity.questionAttachment = decodeContent(row, "question_attachment", row.questionAttachment);
    // The four options must be decoded before the list below, which dereferences them;
    // decodeContent always returns a content, so they are set by then.
    entity.option1 = decodeContent(row, "option_1", row.option1);
    entity.option2 = decodeContent(row, "option_2", row.option2);
    entity.option3 = decodeContent(row, "option_3", row.option3);
    entity.option4 = decodeContent(row, "option_4", row.option4);
    entity.answerAttachment = decodeContent(row, "answer_attachment", row.answerAttachment);
    // Copies: the list holds objects of its own, not the four above.
    entity.options =
        model::ImmutableList<QuestionContent>{*entity.option1, *entity.option2, *entity.option3, *entity.option4};
    return entity;
}

bool isReadableQuestionRow(const TestItemData& row)
{
    try {
        // Pairs each column name with a pointer into the row, so no text is copied. These must
        // remain the same six columns that toQuestionEntity decodes, or the two would disagree
        // about which rows are readable.
        for (const auto& [column, text] :
             {std::pair{"question_attachment", &row.questionAttachment}, std::pair{"option_1", &row.option1},
              std::pair{"option_2", &row.option2}, std::pair{"option_3", &row.option3},
              std::pair{"option_4", &row.option4}, std::pair{"answer_attachment", &row.answerAttachment}}) {
            if (*text) // an empty column reads as an empty content
                decodeContent(row, column, *text);
        }
        return true;
    } catch (const RowFormatError&) {
        // Unlike readableQuestion, this answers without logging.
        return false;
    }
}

std::optional<TestItemEntity> readableQuestion(const TestItemData& row)
{
    try {
        // Only RowFormatError is turned into none; other exceptions, such as a failed allocation,
        // still reach the caller.
        return toQuestionEntity(row);
    } catch (const RowFormatError& error) {
        qCWarning(lcDatabase).noquote() << "Skipping a stored question:" << error.what();
        return std::nullopt;
    }
}

std::vector<TestItemEntity> toQuestionEntities(const std::vector<TestItemData>& rows)
{
    std::vector<TestItemEntity> entities;
    // Reserves for the case that every row is readable. Skipped rows make the result shorter, so
    // positions need not match: of three rows with a bad second one, the third row becomes entity
    // 1.
    entities.reserve(rows.size());
    for (const TestItemData& row : rows) {
        if (std::optional<TestItemEntity> entity = readableQuestion(row))
            entities.push_back(std::move(*entity));
    }
    return entities;
}

std::vector<PackedQuestion> toPackedQuestions(const std::vector<TestItemData>& rows)
{
    PackedQuestionsWriter writer;
    // Only one entity exists at a time; it is packed and released before the next row is decoded.
    for (const TestItemData& row : rows) {
        if (const std::optional<TestItemEntity> entity = readableQuestion(row))
            writer.add(*entity);
    }
    return writer.finish();
}

TestItemData toQuestionRow(const TestItemEntity& entity)
{
    // The options list is not read here, only option1 to option4, so a change made in the list
    // alone does not reach the row.
    return TestItemData{
        .id = entity.id,
        .quizPackage = entity.quizPackage,
        .questionText = entity.questionText,
        .questionImage = entity.questionImage,
        .questionVideo = entity.questionVideo,
        .questionAudio = entity.questionAudio,
        .correctAnswer = entity.correctAnswer,
        .answerText = entity.answerText,
        .answerImage = entity.answerImage,
        .answerVideo = entity.answerVideo,
        .answerAudio = entity.answerAudio,
        .questionPrice = entity.questionPrice,
        .questionRank = entity.questionRank,
        .questionAttachment = encodeContent(entity.questionAttachment),
        .option1 = encodeContent(entity.option1),
        .option2 = encodeContent(entity.option2),
        .option3 = encodeContent(entity.option3),
        .option4 = encodeContent(entity.option4),
        .answerAttachment = encodeContent(entity.answerAttachment),
        .favorite = entity.favorite,
    };
}

TestItemData copyTestItemWithText(TestItemData row, std::optional<QString> text)
{
    // The row was taken by value, so a caller that passes a copy keeps its own unchanged. Passing
    // none clears the text instead of keeping the old one.
    row.questionText = std::move(text);
    return row;
}

} // namespace zendor::question_bank
