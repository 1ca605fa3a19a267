/*
 * Checks how question rows, entities and companions turn into one another and into JSON or text. A
 * row holds a content part, such as an option, as a JSON string, while an entity holds it parsed.
 * The tests therefore follow values from one form to the other and look closely at null, absent
 * and malformed columns. Further tests fix the key order, the names and the value kinds that the
 * row types write and accept.
 */
#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/api/database/category_row.h"
#include "features/question_bank/api/database/package_row.h"
#include "features/question_bank/api/domain/question_copy.h"
#include "features/question_bank/database/question_companion.h"

#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

// A content with its five fields unset is not the same as an absent content: it is stored as an
// object with five null keys, while an absent one is stored as a null column.
const QuestionContent emptyContent{};

// Audio is set while image and video stay unset, so one stored part shows written values and
// explicit nulls side by side.
QuestionContent content(qint64 id, const char* text)
{
    return {.id = id,
            .text = QString::fromUtf8(text),
            .image = std::nullopt,
            .video = std::nullopt,
            .audio = QStringLiteral("a.mp3")};
}

// The answer attachment is an empty content, not an absent one, so it reaches the row as an object
// of nulls. The combined options list is not set here, although reading a row builds it from the
// four single options.
TestItemEntity sampleEntity()
{
    TestItemEntity entity;
    entity.id = 42;
    entity.quizPackage = 10;
    entity.questionText = QStringLiteral("پایتخت ایران کجاست؟");
    entity.correctAnswer = 3;
    entity.answerText = QStringLiteral("تهران");
    entity.questionPrice = 1.5;
    entity.questionRank = QStringLiteral("2");
    entity.questionAttachment = content(1, "پیوست");
    entity.option1 = content(11, "مشهد");
    entity.option2 = content(12, "تبریز");
    entity.option3 = content(13, "تهران");
    entity.option4 = content(14, "شیراز");
    entity.answerAttachment = emptyContent;
    entity.favorite = true;
    return entity;
}

// Reading turns a null column into an empty content instead of nullopt, so a row with just its id
// and package still yields four options.
TEST(QuestionConversionTest, NullContentColumnsReadAsEmptyContentsAndFourOptions)
{
    const TestItemEntity entity = toQuestionEntity(TestItemData{.id = 5, .quizPackage = 1});

    for (const auto* part : {&entity.questionAttachment, &entity.option1, &entity.option2, &entity.option3,
                             &entity.option4, &entity.answerAttachment})
        EXPECT_EQ(*part, emptyContent);
    ASSERT_TRUE(entity.options);
    EXPECT_EQ(entity.options->toVector(), std::vector<QuestionContent>(4, emptyContent));
    // The row has no column for either of these fields, so a conversion from a row alone leaves
    // them unset.
    EXPECT_EQ(entity.questionCount, std::nullopt);
    EXPECT_EQ(entity.quiz, std::nullopt);
}

TEST(QuestionConversionTest, EntityToRowWritesAllFiveKeysAndReadsBackTheSameValues)
{
    const TestItemEntity entity = sampleEntity();

    const TestItemData row = toQuestionRow(entity);
    // The text is compared exactly, so the key order, the written-out nulls and the lack of spaces
    // between tokens are all part of the stored form.
    EXPECT_EQ(row.option1, QString::fromUtf8(R"({"id":11,"text":"مشهد","image":null,"video":null,"audio":"a.mp3"})"));
    EXPECT_EQ(row.answerAttachment,
              QStringLiteral(R"({"id":null,"text":null,"image":null,"video":null,"audio":null})"));

    const TestItemEntity back = toQuestionEntity(row);
    // The round trip is compared as rows because the entity read back carries an options list that
    // the sample never set; whole entities need not match.
    EXPECT_EQ(toQuestionRow(back), row);
    EXPECT_EQ(back.option3, entity.option3);
    EXPECT_EQ(back.options->toVector(),
              (std::vector<QuestionContent>{*entity.option1, *entity.option2, *entity.option3, *entity.option4}));
}

// Absence does not survive a round trip: the null column written here would read back as an empty
// content.
TEST(QuestionConversionTest, AnAbsentContentIsStoredAsNull)
{
    TestItemEntity entity = sampleEntity();
    entity.option2.reset();
    EXPECT_EQ(toQuestionRow(entity).option2, std::nullopt);
}

TEST(QuestionConversionTest, AContentColumnThatIsNotAnObjectFailsOnlyItsOwnRow)
{
    TestItemData good{.id = 1, .quizPackage = 1};
    // The third text is a proper object whose id is a string, so a wrong kind inside the object
    // spoils the column just as broken syntax does.
    for (const char* text : {"[1,2]", "not json", R"({"id":"7"})", "12"}) {
        SCOPED_TRACE(text);
        TestItemData bad{.id = 2, .quizPackage = 1};
        bad.option3 = QString::fromUtf8(text);
        try {
            toQuestionEntity(bad);
            ADD_FAILURE() << "converted";
        } catch (const RowFormatError& error) {
            // The message must carry the question's id and the column name option_3, not the
            // member name option3, so that a bad row can be found in the table.
            EXPECT_NE(std::string(error.what()).find("Question 2: column option_3"), std::string::npos) << error.what();
        }
        // The list form drops the bad row and carries on: good, bad, good gives 2 entities. The
        // two good rows share id 1 and both stay, so nothing is merged by id.
        const auto entities = toQuestionEntities({good, bad, good});
        EXPECT_EQ(entities.size(), 2u);
    }
}

// The compact form the application writes is read in place; every other form by the full JSON
// reader. Both must read each column alike, and refuse alike.
class ContentColumnTest : public ::testing::TestWithParam<const char*> {};

// The expected value is worked out by the full reader at run time, so a new case needs just its
// column text. A syntax error and a wrong kind both leave it unset, and the conversion must then
// throw RowFormatError.
TEST_P(ContentColumnTest, ReadsAsTheFullJsonReaderDoes)
{
    const QString column = QString::fromUtf8(GetParam());
    std::optional<QuestionContent> expected;
    try {
        expected = QuestionContent::fromJson(json::parse(column.toStdString()));
    } catch (const std::exception&) {
    }
    const TestItemData row{.id = 5, .quizPackage = 1, .option2 = column};

    if (!expected) {
        EXPECT_THROW(toQuestionEntity(row), RowFormatError);
        return;
    }
    EXPECT_EQ(toQuestionEntity(row).option2, expected);
}

// The cases stray from the compact form in key order, spacing, missing or extra keys, value kinds
// and a cut-off end. The id 123456789012345678901 has 21 digits while the largest qint64 has 19,
// so a reader that adds up digits without a range check would give a wrong number where the full
// reader's verdict is needed. A leading zero, as in 012, is not legal JSON either.
INSTANTIATE_TEST_SUITE_P(
    QuestionConversion, ContentColumnTest,
    ::testing::Values(R"({"id":12,"text":"گزینه‌ی دوم","image":null,"video":null,"audio":null})",
                      R"({"id":-3,"text":null,"image":"a.png","video":"v.mp4","audio":"a.mp3"})",
                      R"({"id":null,"text":"","image":null,"video":null,"audio":null})",
                      R"({"id":0,"text":"x","image":null,"video":null,"audio":null})",
                      R"({"id":12,"text":"خط
دوم "نقل" ۱","image":null,"video":null,"audio":null})",
                      R"({"text":"ترتیب دیگر","id":12,"image":null,"video":null,"audio":null})",
                      R"({ "id": 12, "text": "با فاصله" })", R"({"id":12,"text":"کم"})",
                      R"({"id":12,"text":"افزون","image":null,"video":null,"audio":null,"extra":1})",
                      R"({"id":012,"text":"صفر","image":null,"video":null,"audio":null})",
                      R"({"id":1.5,"text":"کسر","image":null,"video":null,"audio":null})",
                      R"({"id":"12","text":"رشته","image":null,"video":null,"audio":null})",
                      R"({"id":12,"text":7,"image":null,"video":null,"audio":null})",
                      R"({"id":12,"text":"ناتمام","image":null,"video":null,"audio":null)",
                      R"({"id":12,"text":"دنباله","image":null,"video":null,"audio":null} )",
                      R"({"id":123456789012345678901,"text":"بزرگ","image":null,"video":null,"audio":null})",
                      "{\"id\":12,\"text\":\"\t\",\"image\":null,\"video\":null,\"audio\":null}", "[]", "", "null"));

TEST(QuestionConversionTest, CopyQuestionWithReplacesOnlyTheGivenFields)
{
    const TestItemEntity entity = sampleEntity();

    // With no replacements given, the copy must store exactly as its source does.
    const TestItemEntity same = copyQuestionWith(entity);
    EXPECT_EQ(toQuestionRow(same), toQuestionRow(entity));

    // Each replacement is a function that returns an optional, which keeps "not given" apart from
    // "set to null". The favorite function returns nullopt, so true becomes unset; option1 has no
    // function, so it keeps its content.
    const TestItemEntity changed =
        copyQuestionWith(entity, {.questionText = [] { return std::optional<QString>(QStringLiteral("۱. متن")); },
                                  .option2 = [] { return std::optional<QuestionContent>(); },
                                  .favorite = [] { return std::optional<bool>(); },
                                  .questionNumber = [] { return std::optional<qint64>(3); }});
    EXPECT_EQ(changed.questionText, QStringLiteral("۱. متن"));
    EXPECT_EQ(changed.option2, std::nullopt);
    EXPECT_EQ(changed.favorite, std::nullopt);
    EXPECT_EQ(changed.questionNumber, 3);
    EXPECT_EQ(changed.option1, entity.option1);
    EXPECT_EQ(changed.questionAttachment, entity.questionAttachment);
    EXPECT_EQ(changed.answerText, entity.answerText);
}

TEST(QuestionConversionTest, CopyTestItemWithTextReplacesOnlyTheText)
{
    TestItemData row{.id = 1, .quizPackage = 2};
    row.answerText = QStringLiteral("x");
    TestItemData expected = row;
    expected.questionText = QStringLiteral("1. q");
    // Comparing the whole row proves that answerText and the null columns came through untouched,
    // not just that the text changed.
    EXPECT_EQ(copyTestItemWithText(row, QStringLiteral("1. q")), expected);
}

TEST(CompanionTest, NullFieldsBecomeAbsentAndTheIdCanBeReplaced)
{
    TestItemData row{.id = 1, .quizPackage = 2};
    row.favorite = false;
    const TestItemCompanion companion = toCompanion(row);
    // The pairs are zero-based column positions with their values, so favorite, the last of twenty
    // columns, is 19. Its false is a set value and is written as the integer 0, while the
    // seventeen null fields produce no pair at all.
    EXPECT_EQ(companion.columnValues(), (ColumnValues{{0, qint64(1)}, {1, qint64(2)}, {19, qint64(0)}}));
    EXPECT_EQ(companion.questionText, std::nullopt);

    const TestItemCompanion moved = copyCompanionWithId(companion, 9);
    // The id is an optional inside an optional: an unset outer one means the column is absent, and
    // the inner one leaves room for null.
    EXPECT_EQ(moved.id, std::optional<std::optional<qint64>>(9));
    EXPECT_EQ(moved.quizPackage, companion.quizPackage);
    EXPECT_NE(moved, companion);
}

TEST(RowJsonTest, TestItemDataWritesTheTwentyKeysInColumnOrder)
{
    TestItemData row{.id = 1, .quizPackage = 2};
    row.questionPrice = 12.0;
    row.favorite = true;
    // Json has to keep insertion order for this test to hold; an object sorted by key would start
    // with answer_attachment. Fields that are unset are still written, as nulls, so all twenty
    // keys appear.
    const Json json = row.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id",
                                              "quiz_package",
                                              "question_text",
                                              "question_image",
                                              "question_video",
                                              "question_audio",
                                              "correct_answer",
                                              "answer_text",
                                              "answer_image",
                                              "answer_video",
                                              "answer_audio",
                                              "question_price",
                                              "question_rank",
                                              "question_attachment",
                                              "option_1",
                                              "option_2",
                                              "option_3",
                                              "option_4",
                                              "answer_attachment",
                                              "favorite"}));
    // JSON carries favorite as a real boolean, unlike the companion, which gives the database an
    // integer.
    EXPECT_EQ(json["favorite"], true);
    EXPECT_TRUE(json["question_text"].is_null());
    EXPECT_EQ(TestItemData::fromJson(json), row);
}

TEST(RowJsonTest, CategoryAndPackageUseTheirColumnNames)
{
    EXPECT_EQ((TestCategoryData{.id = 1, .parent = std::nullopt, .title = QStringLiteral("ریاضی")}).toJson().dump(),
              R"({"id":1,"parent":null,"title":"ریاضی"})");
    EXPECT_EQ((TestPackageData{.id = 3, .catId = 1, .title = std::nullopt, .price = 2.5}).toJson().dump(),
              R"({"id":3,"cat_id":1,"title":null,"price":2.5})");
}

TEST(RowTextTest, NamesTheClassAndEveryFieldInColumnOrder)
{
    EXPECT_EQ(model::toText(TestCategoryData{.id = 1, .title = QStringLiteral("ریاضی")}),
              QStringLiteral("TestCategoryData(id: 1, parent: null, title: ریاضی)"));
    // The text form uses member names, so the package shows catId where its JSON has cat_id.
    EXPECT_EQ(model::toText(TestPackageData{.id = 3, .catId = 1, .price = 2.5}),
              QStringLiteral("TestPackageData(id: 3, catId: 1, title: null, price: 2.5)"));
    EXPECT_TRUE(model::toText(TestItemData{.id = 4, .favorite = true})
                    .startsWith(QStringLiteral("TestItemData(id: 4, quizPackage: null, questionText: null, ")));
    EXPECT_TRUE(model::toText(TestItemData{.id = 4, .favorite = true}).endsWith(QStringLiteral(", favorite: true)")));
}

struct StrictCase {
    const char* json;
    bool accepted;

    // GoogleTest finds this function by argument lookup and prints the JSON of a failing case;
    // without it the struct would be shown as raw bytes.
    friend void PrintTo(const StrictCase& c, std::ostream* out) { *out << c.json; }
};

class TestItemDataStrictReadTest : public ::testing::TestWithParam<StrictCase> {};

TEST_P(TestItemDataStrictReadTest, AcceptsOnlyTheDeclaredKinds)
{
    // Parsing happens outside the expectations, so a case with broken JSON fails the test instead
    // of passing as a refusal. A refusal has to be a KindError.
    const Json json = Json::parse(GetParam().json);
    if (GetParam().accepted)
        EXPECT_NO_THROW(TestItemData::fromJson(json));
    else
        EXPECT_THROW(TestItemData::fromJson(json), json::KindError);
}

// Missing and null keys are accepted alike. The price takes 12 as well as 12.5, but an integer
// column refuses 5.0 even though it is whole, and favorite refuses 1 even though the database
// stores it as a number. An option must be a string holding JSON, so a nested object is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TestItemDataStrictReadTest,
    ::testing::Values(StrictCase{R"({})", true}, StrictCase{R"({"favorite":null,"id":null})", true},
                      StrictCase{R"({"favorite":true})", true}, StrictCase{R"({"question_price":12})", true},
                      StrictCase{R"({"question_price":12.5})", true}, StrictCase{R"({"favorite":1})", false},
                      StrictCase{R"({"favorite":"true"})", false}, StrictCase{R"({"id":"5"})", false},
                      StrictCase{R"({"id":5.0})", false}, StrictCase{R"({"correct_answer":1.5})", false},
                      StrictCase{R"({"question_price":"12"})", false}, StrictCase{R"({"question_text":5})", false},
                      StrictCase{R"({"option_1":{"id":1}})", false}, StrictCase{R"([])", false}));

TEST(RowJsonTest, AWholeQuestionPriceReadsAsADouble)
{
    const TestItemData row = TestItemData::fromJson(Json::parse(R"({"id":7,"question_price":12})"));
    // The JSON number 12 is an integer and has to be widened, since the field is a double.
    EXPECT_EQ(row.questionPrice, 12.0);
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.favorite, std::nullopt);
}

TEST(QuestionContentTest, ReadsPresentKeysAndRejectsOtherKinds)
{
    // Keys that are left out read like nulls, so this object sets the text and leaves the other
    // four fields unset.
    EXPECT_EQ(QuestionContent::fromJson(Json::parse(R"({"text":"x"})")), (QuestionContent{.id = std::nullopt,
                                                                                          .text = QStringLiteral("x"),
                                                                                          .image = std::nullopt,
                                                                                          .video = std::nullopt,
                                                                                          .audio = std::nullopt}));
    EXPECT_THROW(QuestionContent::fromJson(Json::parse(R"({"id":"1"})")), json::KindError);
    EXPECT_THROW(QuestionContent::fromJson(Json::parse(R"("text")")), json::KindError);
}

} // namespace
} // namespace zendor::test
