/*
 * Checks what an option is worth and how it looks: its value, which is either its position or its
 * content's id, and the mark and colours that follow from the choice and the correct answer. The
 * first tests call the plain functions with tables of cases. The later ones show a whole question
 * and read the same results off its rows, where a click sends the row's value to the page's
 * callback.
 */
#include "features/question_bank/api/presentation/option_values.h"
#include "features/question_bank/viewer/presentation/question_option_row.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "tests/question_viewer/viewer_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::question_bank;
namespace {

using Tone = OptionTone;

// One call of optionAppearance and its expected result; the name is printed when the case fails.
// The value is always present here, as options without one have a test of their own.
struct OptionCase {
    const char* name;
    OptionSelection selection;
    qint64 value;
    // An empty {} means no mark and the default tones, the look of an option that nothing
    // concerns.
    OptionAppearance expected;
};

// The options' values are 1 … 4 here; 2 is correct.
const OptionCase kOptionCases[] = {
    {"hidden, nothing chosen", {}, 2, {}},
    {"hidden, this chosen", {.groupValue = 3}, 3, {.marked = true, .label = Tone::positive}},
    {"hidden, other chosen", {.groupValue = 3}, 2, {}},
    {"shown, nothing chosen, correct",
     {.correctAnswer = 2, .answerShown = true},
     2,
     {.marked = true, .label = Tone::positive, .optionText = Tone::positive}},
    {"shown, nothing chosen, other", {.correctAnswer = 2, .answerShown = true}, 3, {}},
    {"shown, right chosen",
     {.groupValue = 2, .correctAnswer = 2, .answerShown = true},
     2,
     {.marked = true, .label = Tone::positive, .optionText = Tone::positive}},
    {"shown, right chosen, other", {.groupValue = 2, .correctAnswer = 2, .answerShown = true}, 1, {}},
    {"shown, wrong chosen, the chosen",
     {.groupValue = 3, .correctAnswer = 2, .answerShown = true},
     3,
     {.marked = true, .label = Tone::negative, .optionText = Tone::negative}},
    {"shown, wrong chosen, the correct",
     {.groupValue = 3, .correctAnswer = 2, .answerShown = true},
     2,
     {.marked = false, .label = Tone::positive, .optionText = Tone::positive}},
    {"shown, wrong chosen, other", {.groupValue = 3, .correctAnswer = 2, .answerShown = true}, 4, {}},
    {"shown without correct, the chosen", {.groupValue = 3, .answerShown = true}, 3, {.marked = true}},
    {"shown without correct, other", {.groupValue = 3, .answerShown = true}, 1, {}},
    {"shown without correct, nothing chosen", {.answerShown = true}, 1, {}},
};

// While the answer is hidden, only the chosen option is marked, and in the positive tone even if
// it is wrong, so the look gives nothing away. Once shown, the correct option turns positive and a
// wrong choice negative. The mark stays with the choice: with 3 chosen and 2 correct, 3 is marked
// and 2 is only coloured. The correct option gets the mark itself only when it was chosen or
// nothing was.
TEST(OptionAppearanceTest, MarksAndColoursFollowTheChoiceAndTheAnswer)
{
    for (const OptionCase& c : kOptionCases)
        EXPECT_EQ(optionAppearance(c.value, c.selection), c.expected) << c.name;
}

TEST(OptionAppearanceTest, AnOptionWithoutAValueMatchesNeitherTheChoiceNorTheAnswer)
{
    // Both absent must not read as "absent = absent".
    EXPECT_EQ(optionAppearance(std::nullopt, {.answerShown = true}), OptionAppearance{});
    EXPECT_EQ(optionAppearance(std::nullopt, {}), OptionAppearance{});
}

TEST(OptionValueTest, PositionsOrIdsAndTheCorrectOptionsValue)
{
    // The four options differ on purpose: the first and third have ids, the second exists without
    // one, and the fourth is absent.
    TestItemEntity item{.correctAnswer = 3,
                        .option1 = QuestionContent{.id = 40},
                        .option2 = QuestionContent{},
                        .option3 = QuestionContent{.id = 42}};
    // By position, the value is the position itself, so the second option has one although its
    // content has no id.
    EXPECT_EQ(optionValue(item, 2, false), 2);
    EXPECT_EQ(optionValue(item, 1, true), 40);
    EXPECT_EQ(optionValue(item, 2, true), std::nullopt) << "no id, no value";
    EXPECT_EQ(optionValue(item, 4, true), std::nullopt) << "no option";
    // correctAnswer is a position in both modes. With ids, 3 leads to the third option and its id
    // 42; without, 3 itself is the value.
    EXPECT_EQ(correctOptionValue(item, true), 42);
    EXPECT_EQ(correctOptionValue(item, false), 3);
    // Only 1 to 4 name an option. An absent number and the values just outside that range must
    // give no value, or a page could mark an answer that does not exist.
    for (const std::optional<qint64> number :
         {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(5), std::optional<qint64>(-1)}) {
        item.correctAnswer = number;
        EXPECT_EQ(correctOptionValue(item, false), std::nullopt) << number.value_or(-99);
    }
    // The second option exists but has no id, so in id mode the question has no correct value, and
    // the position must not be used in its place.
    item.correctAnswer = 2;
    EXPECT_EQ(correctOptionValue(item, true), std::nullopt) << "the correct option has no id";
}

class QuestionOptionsView : public test::ViewerFixture {
protected:
    // Reads the colour the label has now, so it also covers changes made after it was built.
    QColor colourOf(const TextLabel* label) const { return label->currentStyle().color; }
    const AppColors& colours() const { return AppThemeProvider::instance().theme().colors(); }
};

TEST_F(QuestionOptionsView, TheRowsShowTheirMarksAndColoursForUseOptionIdsBothWays)
{
    for (const bool useIds : {true, false}) {
        SCOPED_TRACE(useIds ? "ids" : "positions");
        const TestItemEntity item = persianQuestion();
        // Both values mean the third option, once as its id and once as its position, so the rows
        // checked below are the same in both rounds.
        const qint64 wrong = useIds ? 13 : 3;
        const qint64 right = *correctOptionValue(item, useIds);
        // answerShown is not set here: passing the correct value is enough to bring up the answer
        // block that is checked at the end.
        QuestionView* view = show({.item = item, .groupValue = wrong, .correctAnswer = right, .useOptionIds = useIds});
        const QuestionOptionRow* chosen = view->optionRow(3);
        const QuestionOptionRow* correct = view->optionRow(2);
        EXPECT_EQ(chosen->radioMark()->assetPath(), QStringLiteral("assets/images/ic_radio_button_checked.svg"));
        // The circle shows what was chosen, so the correct row stays unchecked and is told apart
        // by its colour alone.
        EXPECT_EQ(correct->radioMark()->assetPath(), QStringLiteral("assets/images/ic_radio_button_unchecked.svg"));
        EXPECT_EQ(colourOf(chosen->label()), colours().negative);
        EXPECT_EQ(colourOf(chosen->optionText()), colours().negative);
        EXPECT_EQ(colourOf(correct->label()), colours().positive);
        EXPECT_EQ(colourOf(correct->optionText()), colours().positive);
        EXPECT_EQ(colourOf(view->optionRow(1)->label()), colours().text);
        EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("answerBlock")), nullptr);
    }
}

TEST_F(QuestionOptionsView, AClickAnywhereOnTheLineSendsItsValueAndAnOptionWithoutIdSendsNothing)
{
    TestItemEntity item = persianQuestion();
    // Replaces the whole content and leaves the id out; with option ids in use, this row then has
    // no value to send.
    item.option4 = QuestionContent{.text = QStringLiteral("بدون شناسه")};
    std::vector<qint64> sent;
    QuestionView* view = show({.item = item, .useOptionIds = true, .onAnswer = [&](qint64 v) { sent.push_back(v); }});
    QuestionOptionRow* second = view->optionRow(2);
    // The far end of the line, past the text.
    const QPoint emptySpace(second->layoutDirection() == Qt::RightToLeft ? 2 : second->width() - 2,
                            second->height() / 2);
    QTest::mouseClick(second, Qt::LeftButton, {}, emptySpace);
    QTest::mouseClick(view->optionRow(4), Qt::LeftButton);
    // One list covers both clicks: the second row sent its id 12 and the fourth sent nothing.
    EXPECT_EQ(sent, std::vector<qint64>{12});
    // A click only reports the value. The view does not reveal the answer by itself; that takes
    // new inputs from its page.
    EXPECT_FALSE(view->answerShown());
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("answerBlock")), nullptr);
}

TEST_F(QuestionOptionsView, ShownWithoutACorrectOptionTheExplanationShowsAndTheChoiceKeepsItsMark)
{
    // The answer is shown but no correct value is given, so there is nothing to judge the choice
    // by: option 3 keeps its mark, and all four rows keep the normal text colour.
    QuestionView* view = show({.item = persianQuestion(), .groupValue = 13, .answerShown = true, .useOptionIds = true});
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("answerBlock")), nullptr);
    for (int position = 1; position <= 4; ++position) {
        const QuestionOptionRow* row = view->optionRow(position);
        EXPECT_EQ(row->appearance().marked, position == 3) << position;
        EXPECT_EQ(colourOf(row->label()), colours().text) << position;
        EXPECT_EQ(colourOf(row->optionText()), colours().text) << position;
    }
}

// At every offered font size the circle stands on the middle of its option's first line.
TEST_F(QuestionOptionsView, TheRadioCircleStaysOnItsLineAtEveryFontSize)
{
    for (const double size : {13.0, 16.0, 22.0}) {
        SCOPED_TRACE(size);
        // Set before show, because a view reads the display settings when it is built.
        preferences->setTestFontSize(size);
        QuestionView* view = show({.item = persianQuestion(), .groupValue = 12, .useOptionIds = true});
        // Lets pending layout work finish; the positions compared below would otherwise be those
        // from before it.
        QCoreApplication::processEvents();
        test::renderToPng(window(), QStringLiteral("option_radios_%1").arg(size));
        for (int position = 1; position <= 4; ++position) {
            SCOPED_TRACE(position);
            const QuestionOptionRow* row = view->optionRow(position);
            const SvgIcon* circle = row->radioMark();
            const TextLabel* label = row->label();
            const int circleMiddle = circle->mapTo(row, circle->rect().center()).y();
            const QRect text = label->contentsRect();
            // Half of one line's height below the top of the text, not half of the label's height:
            // an option that wraps would move the label's middle down, away from its first line.
            const int lineMiddle = label->mapTo(row, text.topLeft()).y() + QFontMetrics(label->font()).height() / 2;
            // Both middles are rounded to whole pixels, so they may differ slightly.
            EXPECT_NEAR(circleMiddle, lineMiddle, 2);
        }
    }
}

} // namespace
} // namespace zendor
