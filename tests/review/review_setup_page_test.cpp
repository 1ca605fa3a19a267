/*
 * Walks through the setup page's four steps of major, course, package and review method, and
 * checks what the start button then does. Choices are made by clicking the radio button with a
 * given label, and the page moves on only after the test has advanced the clock by the page's
 * delay. Tests that start a review read the arguments captured by the fixture's route generator.
 * Packages have to be installed before the page is opened, since without them there is no stepper
 * to work with.
 */
#include "core/widget/vertical_stepper.h"
#include "features/question_bank/review/presentation/review_texts.h"
#include "tests/review/review_pages_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

class ReviewSetupPageTest : public ReviewPagesFixture {
protected:
    // Finds a radio button by its exact label within one step, or gives null. It needs a page with
    // a stepper; steps count from 0.
    QRadioButton* choice(int step, const QString& label)
    {
        QWidget* content = setupPage->stepper()->content(step);
        for (QRadioButton* radio : content->findChildren<QRadioButton*>())
            if (radio->text() == label)
                return radio;
        return nullptr;
    }

    void choose(int step, const QString& label)
    {
        QRadioButton* radio = choice(step, label);
        ASSERT_NE(radio, nullptr) << label.toStdString();
        // Clicks without advancing the clock, so the page is still on the same step afterwards.
        radio->click();
        settle();
    }

    // Major, course and package, each followed by the 300 ms advance.
    void chooseThree()
    {
        // The labels are those of the fixture's data, and the last one names package 10, so the
        // calling test must have installed that package.
        choose(0, QStringLiteral("ریشه"));
        clock.advance(ReviewSetupPage::kAdvanceDelay);
        settle();
        choose(1, QStringLiteral("درس"));
        clock.advance(ReviewSetupPage::kAdvanceDelay);
        settle();
        choose(2, QStringLiteral("بسته 10"));
        clock.advance(ReviewSetupPage::kAdvanceDelay);
        settle();
    }
};

TEST_F(ReviewSetupPageTest, WithoutPackagesShowsTheEmptyText)
{
    openSetup();
    // Nothing was installed, so the page shows a label in place of the stepper.
    EXPECT_EQ(setupPage->stepper(), nullptr);
    auto* empty = setupPage->findChild<QLabel*>(QStringLiteral("reviewSetupEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->text().startsWith(review_texts::emptySetupTitle));
    renderToPng(window, QStringLiteral("review_setup_empty"));
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    settle();
    renderToPng(window, QStringLiteral("review_setup_empty_dark"));
    // Puts the shared theme back, since it outlives this test.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

TEST_F(ReviewSetupPageTest, AMajorOpensTheCourseStep300msLaterAndOnlyEarlierHeadersReact)
{
    installPackage(10, reviewQuestions({1, 2}));
    openSetup();
    ASSERT_NE(setupPage->stepper(), nullptr);
    choose(0, QStringLiteral("ریشه"));
    EXPECT_EQ(setupPage->stepper()->currentStep(), 0);
    // Tests both sides of the limit: at 299 ms the page is still on step 0, and one more
    // millisecond takes it to step 1.
    clock.advance(ReviewSetupPage::kAdvanceDelay - std::chrono::milliseconds(1));
    settle();
    EXPECT_EQ(setupPage->stepper()->currentStep(), 0);
    clock.advance(std::chrono::milliseconds(1));
    settle();
    EXPECT_EQ(setupPage->stepper()->currentStep(), 1);
    // The marks follow the step change, not the choice itself.
    EXPECT_TRUE(setupPage->stepper()->isActive(0));
    EXPECT_FALSE(setupPage->stepper()->isActive(1));
    renderToPng(window, QStringLiteral("review_setup_course_step"));

    // A header ahead of the current step does nothing, while going back to an earlier one also
    // clears the choice made there.
    click(setupPage->stepper()->header(2));
    EXPECT_EQ(setupPage->stepper()->currentStep(), 1);
    click(setupPage->stepper()->header(0));
    EXPECT_EQ(setupPage->stepper()->currentStep(), 0);
    EXPECT_EQ(setup->state().majorRadioGroup, std::nullopt);
}

TEST_F(ReviewSetupPageTest, ThreeChoicesAskForTheFourth)
{
    installPackage(10, reviewQuestions({1, 2}));
    openSetup();
    chooseThree();
    // Step 3 is the fourth, the review method, which is still open.
    EXPECT_EQ(setupPage->stepper()->currentStep(), 3);
    renderToPng(window, QStringLiteral("review_setup_method_step"));
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    settle();
    renderToPng(window, QStringLiteral("review_setup_method_step_dark"));
    AppThemeProvider::instance().setMode(ThemeMode::light);
    settle();
    click(setupPage->startButton());
    EXPECT_EQ(shownSnackBars(), QStringList{review_texts::incompleteChoices});
    // Only the setup page is on the navigator: the click brought up a message and no review.
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(ReviewSetupPageTest, StartOpensTheReviewWithItsArguments)
{
    installPackage(10, reviewQuestions({1, 2}));
    openSetup();
    chooseThree();
    choose(3, QStringLiteral("ترتیبی"));
    click(setupPage->startButton());
    ASSERT_EQ(openedWith.size(), 5u);
    // The title joins the labels of the chosen course and package.
    EXPECT_EQ(std::any_cast<std::optional<QString>>(openedWith[0]), QStringLiteral("درس - بسته 10"));
    EXPECT_EQ(std::any_cast<qint64>(openedWith[1]), 10);
    EXPECT_EQ(std::any_cast<qint64>(openedWith[2]), 2);
    EXPECT_EQ(std::any_cast<ReviewMethod>(openedWith[3]), ReviewMethod::sequential);
    // With no saved position there is nothing to resume, so the review starts over without asking.
    EXPECT_TRUE(std::any_cast<bool>(openedWith[4]));
}

TEST_F(ReviewSetupPageTest, ASavedPositionAsksAndResumeOpensOnce)
{
    installPackage(10, reviewQuestions({1, 2, 3}));
    // Written before the page opens, for the same package and method that are chosen below.
    ReviewPositionStore(*preferences_).saveReviewPosition(10, ReviewMethod::sequential, {.position = 1});
    openSetup();
    chooseThree();
    choose(3, QStringLiteral("ترتیبی"));
    // With a saved position the click asks first, so no route has been generated yet. The second
    // click checks that an impatient user does not end up with two reviews.
    click(setupPage->startButton());
    click(setupPage->startButton());
    EXPECT_TRUE(openedWith.empty());
    click(overlayButton(review_texts::resume));
    ASSERT_EQ(openedWith.size(), 5u);
    // Resuming passes false for starting over.
    EXPECT_FALSE(std::any_cast<bool>(openedWith[4]));
    // The setup page and a single player, in spite of the two clicks.
    EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(ReviewSetupPageTest, AnUnreadableSavedPositionStartsOver)
{
    installPackage(10, reviewQuestions({1, 2, 3}));
    // Text that is no JSON counts as no saved position: the review opens straight from the click,
    // with no question asked.
    storePositions(QStringLiteral("{broken"));
    openSetup();
    chooseThree();
    choose(3, QStringLiteral("ترتیبی"));
    click(setupPage->startButton());
    ASSERT_EQ(openedWith.size(), 5u);
    EXPECT_TRUE(std::any_cast<bool>(openedWith[4]));
}

// Screen readers hear each row as one choice among the step's rows, checked when it is the chosen one.
TEST_F(ReviewSetupPageTest, ChoiceRowsAreReportedAsRadioButtons)
{
    installPackage(10, reviewQuestions({1, 2}));
    openSetup();
    choose(0, QStringLiteral("ریشه"));
    QRadioButton* chosen = choice(0, QStringLiteral("ریشه"));
    ASSERT_NE(chosen, nullptr);
    // Qt owns the returned interface, so it must not be deleted here.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(chosen);
    EXPECT_EQ(row->role(), QAccessible::RadioButton);
    EXPECT_TRUE(row->state().checked);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("ریشه"));
}

} // namespace
} // namespace zendor::test
