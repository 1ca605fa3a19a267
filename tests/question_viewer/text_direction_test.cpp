/*
 * Checks how the direction of a text is estimated and how the question view applies it. A table of
 * strings goes straight through isRightToLeft, while the view tests show a question in the
 * fixture's window and read back directions, positions and alignments. The question's text sets
 * the direction of the option rows, and the letters inside an option set the side of its own text.
 * A view returned by show() lives until the next show(), which deletes it.
 */
#include "features/question_bank/viewer/presentation/auto_direction_text.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "tests/question_viewer/viewer_fixture.h"

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::question_bank;
namespace {

struct DirectionCase {
    const char* text;
    Qt::LayoutDirection surrounding;
    bool rightToLeft;
};

// The surrounding direction decides when nothing is left after the numbering: "12. " in rtl stays
// rtl. Text without a counted word, such as "123", comes out left to right even in rtl. Otherwise
// the share of right-to-left words must exceed 40 %: 3 of 5 is 60 % and passes.
const DirectionCase kDirectionCases[] = {
    {"12. پایتخت ایران کدام است", Qt::LeftToRight, true},
    {"123", Qt::RightToLeft, false},
    {"", Qt::RightToLeft, true},
    {"", Qt::LeftToRight, false},
    {"   ", Qt::RightToLeft, true},
    {"12. ", Qt::RightToLeft, true},
    // Links and numbers say nothing: one Persian word of one counted word.
    {"http://example.test/a 2024 ۱۲۳ کتاب", Qt::LeftToRight, true},
    {"http://example.test/a 2024", Qt::RightToLeft, false},
    // 2 of 5 is 40 %, not more.
    {"کتاب دفتر one two three", Qt::RightToLeft, false},
    {"کتاب دفتر قلم two three", Qt::LeftToRight, true},
    {"What is the capital of Iran?", Qt::RightToLeft, false},
    // The first strong letter decides a word: digits before it do not.
    {"3کتاب", Qt::LeftToRight, true},
    // Persian and Arabic-Indic digits are digits too: a word of them alone is not counted.
    {"۱۴۴", Qt::LeftToRight, false},
    {"۱۲ ٣٤ ۲۰٪ 5 apples", Qt::RightToLeft, false},
    {"۳کتاب", Qt::LeftToRight, true},
};

TEST(TextDirectionTest, TheEstimateSkipsNumberingAndCountsOnlyWordsWithLetters)
{
    for (const DirectionCase& c : kDirectionCases)
        EXPECT_EQ(isRightToLeft(QString::fromUtf8(c.text), c.surrounding), c.rightToLeft)
            << c.text << (c.surrounding == Qt::RightToLeft ? " in rtl" : " in ltr");
}

class QuestionDirectionView : public test::ViewerFixture {};

TEST_F(QuestionDirectionView, AnEnglishQuestionLaysItsTextAndOptionRowsOutLeftToRight)
{
    TestItemEntity english = persianQuestion();
    // Options 2 to 4 keep their Persian text, so the loop below shows that a row follows the
    // question and not its own words.
    english.questionText = QStringLiteral("Which city is the capital of Iran?");
    english.option1 = option(11, QStringLiteral("Isfahan"));
    QuestionView* view = show({.item = english});
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("questionText"))->layoutDirection(), Qt::LeftToRight);
    for (int position = 1; position <= 4; ++position) {
        const QuestionOptionRow* row = view->optionRow(position);
        EXPECT_EQ(row->layoutDirection(), Qt::LeftToRight) << position;
        // The radio mark comes first: on the left.
        EXPECT_LT(row->radioMark()->x(), row->label()->x()) << position;
    }

    // The earlier view is deleted here, so the row has to be fetched again.
    view = show({.item = persianQuestion()});
    const QuestionOptionRow* row = view->optionRow(2);
    EXPECT_EQ(row->layoutDirection(), Qt::RightToLeft);
    EXPECT_GT(row->radioMark()->x(), row->label()->x());
}

TEST_F(QuestionDirectionView, AnOptionOfDigitsAloneStaysBesideItsLetter)
{
    const struct {
        const char* question;
        Qt::Alignment side;
    } cases[] = {
        {"حاصل ۶ + ۱۰ کدام است؟", Qt::AlignRight},
        {"What is 6 + 10?", Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        TestItemEntity item = persianQuestion();
        item.questionText = QString::fromUtf8(c.question);
        item.option1 = option(11, QStringLiteral("۱۶"));
        item.option2 = option(12, QStringLiteral("کتاب"));
        const QuestionView* view = show({.item = item});
        // The mask drops the vertical flags, which would otherwise break the comparison.
        EXPECT_EQ(view->optionRow(1)->optionText()->alignment() & (Qt::AlignLeft | Qt::AlignRight), c.side)
            << c.question;
        // Lettered options keep the side their letters give.
        const bool persianOnRight = (view->optionRow(2)->optionText()->alignment() & Qt::AlignRight) != 0;
        // This holds under the English question too, where the digits of option 1 move to the
        // left.
        EXPECT_TRUE(persianOnRight) << c.question;
    }
}

} // namespace
} // namespace zendor
