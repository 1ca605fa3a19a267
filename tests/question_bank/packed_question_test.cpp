/*
 * Checks that a question packed into a PackedQuestion comes back equal when unpacked. The builders
 * start from a row with all its columns set, convert it with toQuestionEntity and then change the
 * options, so the round trip covers full, nearly empty and uneven questions. The favourite mark is
 * tested on its own, because it can be changed on the packed object without packing again.
 */
#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/api/domain/packed_question.h"

#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

// A stored question with every column set, read as the review reads it.
TestItemEntity everyColumnSet()
{
    // Option and attachment columns hold JSON text, so the sample is serialised from
    // QuestionContent and toQuestionEntity has to parse it again.
    const auto content = [](qint64 id, const QString& text) {
        return QString::fromStdString(QuestionContent{.id = id,
                                                      .text = text,
                                                      .image = QStringLiteral("p.jpg"),
                                                      .video = QStringLiteral("v.mp4"),
                                                      .audio = QString()}
                                          .toJson()
                                          .dump());
    };
    // The question's texts and media names differ from the answer's, and the contents have
    // different ids, so a pack that swapped two of these fields would fail the comparison.
    return toQuestionEntity(TestItemData{.id = 42,
                                         .quizPackage = 10,
                                         .questionText = QStringLiteral("پایتخت ایران کجاست؟"),
                                         .questionImage = QStringLiteral("q.jpg"),
                                         .questionVideo = QStringLiteral("q.mp4"),
                                         .questionAudio = QStringLiteral("q.mp3"),
                                         .correctAnswer = 3,
                                         .answerText = QStringLiteral("تهران"),
                                         .answerImage = QStringLiteral("a.jpg"),
                                         .answerVideo = QStringLiteral("a.mp4"),
                                         .answerAudio = QStringLiteral("a.mp3"),
                                         .questionPrice = 1.25,
                                         .questionRank = QStringLiteral("2"),
                                         .questionAttachment = content(1, QStringLiteral("پیوست")),
                                         .option1 = content(11, QStringLiteral("مشهد")),
                                         .option2 = content(12, QStringLiteral("تبریز")),
                                         .option3 = content(13, QStringLiteral("تهران")),
                                         .option4 = content(14, QStringLiteral("شیراز")),
                                         .answerAttachment = content(2, QString()),
                                         .favorite = false});
}

TestItemEntity withOwnOptions()
{
    // The options list no longer matches option1 to option4: it has two entries, one of them
    // without an id. Unpacking must return this list and not rebuild it from the four single
    // options.
    TestItemEntity question = everyColumnSet();
    question.options = model::ImmutableList<QuestionContent>{QuestionContent{.id = 7}, QuestionContent{}};
    return question;
}

TestItemEntity withoutOptions()
{
    // A missing list has to stay missing and not come back as an empty one, and the gap at option2
    // must not move option3 forward.
    TestItemEntity question = everyColumnSet();
    question.options.reset();
    question.option2.reset();
    return question;
}

struct PackCase {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    TestItemEntity question;
};

class PackedQuestionTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackedQuestionTest, UnpacksToTheQuestionItPacked)
{
    const PackedQuestion packed = PackedQuestion::pack(GetParam().question);

    // The id can be read from the packed form without unpacking it.
    EXPECT_EQ(packed.id, GetParam().question.id);
    EXPECT_EQ(packed.unpack(), GetParam().question);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, PackedQuestionTest,
    ::testing::Values(PackCase{"everyColumnSet", everyColumnSet()}, PackCase{"onlyAnId", TestItemEntity{.id = 5}},
                      PackCase{"ownOptionsList", withOwnOptions()}, PackCase{"noOptionsList", withoutOptions()}),
    [](const ::testing::TestParamInfo<PackCase>& testCase) { return std::string(testCase.param.name); });

TEST(PackedQuestionMarkTest, TheFavouriteBesideTheBlockIsTheOneUnpacked)
{
    PackedQuestion packed = PackedQuestion::pack(everyColumnSet());
    // The question was packed with the mark false. Unpacking must take the value from this member,
    // so the block does not have to be rebuilt when the user changes the mark.
    packed.favorite = true;

    EXPECT_EQ(packed.unpack().favorite, true);
}

} // namespace
} // namespace zendor::test
