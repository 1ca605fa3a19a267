/*
 * Checks how a reader moves between questions: turning a typed number into a page index, the
 * counts and buttons of the bar, the jump sheet, and the pager's slides, jumps and swipes. The
 * first two tests call plain functions, while the others build real widgets on the viewer fixture.
 * Animations and the delayed disposal run on the fixture's manual clock, so they move only when a
 * test advances it, and a test can stop a millisecond before an end and look.
 */
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_text_field.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/viewer_text_button.h"
#include "features/question_bank/viewer/presentation/jump_to_question_dialog.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"

#include "tests/question_viewer/viewer_fixture.h"
#include "tests/test_support/icon_pointing.h"
#include "tests/test_support/screen_checks.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;

TEST(JumpNumberTest, TheTypedTextBecomesANumberAndTheIndexIsKeptInTheList)
{
    // Persian and Arabic digits count like ASCII ones and spaces around them are dropped. Text
    // that is no whole number gives 1, but "0" stays 0: parsing does not limit the range,
    // jumpIndex does.
    const std::pair<const char*, int> numbers[] = {
        {"12", 12}, {"۱۲", 12}, {"١٢", 12}, {" 7 ", 7}, {"", 1}, {"abc", 1}, {"0", 0}, {"1.5", 1},
    };
    for (const auto& [text, number] : numbers)
        EXPECT_EQ(parseJumpNumber(QString::fromUtf8(text)), number) << text;

    // Each row is number, count and expected index: number - 1, held within the list. 12 of 30
    // gives 11, 31 gives 30 and is held to 29, and 0 gives -1 and is held to 0. An empty list has
    // no last index, so 5 of 0 must give 0 and not -1.
    const std::tuple<int, int, int> indexes[] = {{0, 30, 0}, {1, 30, 0}, {12, 30, 11}, {31, 30, 29}, {5, 0, 0}};
    for (const auto& [number, count, index] : indexes)
        EXPECT_EQ(QuestionPager::jumpIndex(number, count), index) << number << " of " << count;
}

TEST(QuestionBarCountsTest, CurrentIsTheIndexPlusOneWithinTheTotal)
{
    EXPECT_EQ(QuestionPager::barCounts(std::nullopt, std::nullopt), (QuestionBarCounts{1, 1})) << "no list";
    EXPECT_EQ(QuestionPager::barCounts(std::nullopt, 30), (QuestionBarCounts{1, 30}));
    EXPECT_EQ(QuestionPager::barCounts(7, 30), (QuestionBarCounts{8, 30}));
    // Index 40 would read as 41, past the total, so it is held to 30.
    EXPECT_EQ(QuestionPager::barCounts(40, 30), (QuestionBarCounts{30, 30}));
    EXPECT_EQ(QuestionCounter::progressOf(8, 30), 8.0 / 30);
    // A total of zero must give an empty bar and not a division by zero. Below, 40 of 30 would be
    // 1.33 and is capped at a full bar.
    EXPECT_EQ(QuestionCounter::progressOf(5, 0), 0.0);
    EXPECT_EQ(QuestionCounter::progressOf(40, 30), 1.0);
}

class QuestionNavigationTest : public test::ViewerFixture {};

TEST_F(QuestionNavigationTest, NextIsDisabledAndGreyAtTheLastQuestionAndTheCounterOpensTheJump)
{
    // Declared outside the loop, so the counts add up over the three bars and are checked once at
    // the end.
    int previous = 0;
    int next = 0;
    int jumps = 0;
    for (const auto& [counts, nextEnabled] :
         {std::pair{QuestionPager::barCounts(std::nullopt, std::nullopt), false},
          std::pair{QuestionBarCounts{30, 30}, false}, std::pair{QuestionBarCounts{8, 30}, true}}) {
        QuestionNavigationBar bar({.current = counts.current,
                                   .total = counts.total,
                                   .onPrevious = [&] { ++previous; },
                                   .onNext = [&] { ++next; },
                                   .onJump = [&] { ++jumps; }});
        bar.resize(540, QuestionNavigationBar::kHeight);
        bar.show();
        EXPECT_EQ(bar.nextButton()->isEnabled(), nextEnabled) << counts.current << "/" << counts.total;
        // Compares two conditions: the text is grey exactly when the button is disabled, so a grey
        // but enabled button fails too.
        EXPECT_EQ(bar.nextButton()->textColor() == ViewerTextButton::kDisabledGrey, !nextEnabled);
        EXPECT_EQ(bar.nextButton()->cursor().shape(), nextEnabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        EXPECT_TRUE(bar.previousButton()->isEnabled());
        EXPECT_EQ(bar.counter()->counterText(),
                  QString::number(counts.current) + QStringLiteral(" / ") + QString::number(counts.total));
        // Clicked in every round, disabled or not; the totals below then show that a disabled
        // button swallows its click.
        QTest::mouseClick(bar.nextButton(), Qt::LeftButton);
        QTest::mouseClick(bar.previousButton(), Qt::LeftButton);
        // An empty corner of the counter.
        QTest::mouseClick(bar.counter(), Qt::LeftButton, {}, QPoint(1, bar.counter()->height() - 1));
    }
    // Next was enabled only at 8 of 30, hence one call; previous and the counter answered in all
    // three rounds.
    EXPECT_EQ(next, 1);
    EXPECT_EQ(previous, 3);
    EXPECT_EQ(jumps, 3);
}

TEST_F(QuestionNavigationTest, TheJumpSheetHandsTheTypedNumberOverAndDropsItsControllerLater)
{
    std::vector<int> jumps;
    JumpToQuestionDialog dialog(
        &window(), [&](int n) { jumps.push_back(n); }, clock);
    OverlayRoute* sheet = dialog.showJumpToQuestionSheet();
    ASSERT_NE(sheet, nullptr);
    auto* field = sheet->findChild<AppTextField*>(QStringLiteral("jumpField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->options().label, QStringLiteral("پرش به تست شماره"));
    // Typed as the user types it; the test key events know only ASCII.
    qobject_cast<QLineEdit*>(field->editor())->insert(QStringLiteral("۱۲"));
    auto* confirm = sheet->findChild<ViewerTextButton*>(QStringLiteral("jumpConfirm"));
    EXPECT_EQ(confirm->text(), QStringLiteral("تایید"));
    // click() runs its handlers before it returns, so the number has to arrive without the clock
    // moving. The route is still read after this, so closing must not delete it on the spot.
    confirm->click();
    EXPECT_EQ(jumps, std::vector<int>{12});
    EXPECT_TRUE(sheet->isClosed());

    // Held weakly on purpose: a shared pointer here would itself keep the controller alive and
    // expired() could not turn true.
    const std::weak_ptr<JumpTextController> controller = dialog.lastController();
    // One millisecond short of the delay it must live, and at the full delay it must be gone; the
    // two checks together pin the moment.
    clock.advance(JumpToQuestionDialog::kDisposeDelay - 1ms);
    EXPECT_FALSE(controller.expired());
    clock.advance(1ms);
    EXPECT_TRUE(controller.expired());

    // Dismissed without confirming: nothing is sent, and the controller still goes.
    dialog.showJumpToQuestionSheet();
    const std::weak_ptr<JumpTextController> second = dialog.lastController();
    OverlayHost::of(&window()).handleBack();
    clock.advance(JumpToQuestionDialog::kDisposeDelay);
    EXPECT_TRUE(second.expired());
    // Still the single 12 from the confirmed sheet.
    EXPECT_EQ(jumps.size(), 1u);
}

class QuestionPagerTest : public test::ViewerFixture {
protected:
    // GoogleTest calls only the most derived SetUp, so the base's has to be called here, and
    // first, before anything is built on the fixture.
    void SetUp() override
    {
        ViewerFixture::SetUp();
        pager = std::make_unique<QuestionPager>(clock);
        pager->resize(540, 600);
        pager->show();
    }

    // The pager calls this factory when it needs a page, not once per question up front. The page
    // is returned without a parent and not kept here, so the pager has to take it over.
    void fill(int count)
    {
        pager->setItems(count, [this](int index) {
            ++built;
            TestItemEntity item = persianQuestion();
            item.questionText = QString::number(index + 1) + QStringLiteral(". سؤال");
            return new QuestionView({.item = item}, services());
        });
    }

    std::unique_ptr<QuestionPager> pager;
    // Pages ever made, not pages alive now; it only grows.
    int built = 0;
};

TEST_F(QuestionPagerTest, EveryChangeIsReportedOnceAndTheStepsTake400msEasedInAndOut)
{
    fill(30);
    // Attached after fill, so only reports of later moves are counted.
    QSignalSpy reports(pager.get(), &QuestionPager::pageChanged);
    pager->previous();
    clock.advance(500ms);
    EXPECT_EQ(reports.count(), 0) << "previous at the first page stays";

    pager->next();
    clock.advance(96ms);
    // The frame at 96 of 400 ms, eased: the curve's value, not that share of the way.
    EXPECT_NEAR(pager->pageView()->position(), ClockAnimation::easeInOut().valueForProgress(0.24), 1e-9);
    // Even motion would stand at 0.24 here; a value below 0.2 shows the slow start.
    EXPECT_LT(pager->pageView()->position(), 0.2);
    // 96 + 303 = 399 ms, so the slide is not over yet; the next millisecond completes the 400.
    clock.advance(303ms);
    EXPECT_LT(pager->pageView()->position(), 1.0);
    clock.advance(1ms);
    EXPECT_EQ(pager->pageView()->position(), 1.0);
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 1);

    // Number 100 is index 99, held to 29. The jump reports a change as well, which makes it the
    // second report, while the next() after it adds none.
    EXPECT_EQ(pager->jumpToNumber(100), 29);
    EXPECT_EQ(pager->pageView()->position(), 29.0) << "a jump does not animate";
    pager->next();
    clock.advance(500ms);
    ASSERT_EQ(reports.count(), 2) << "next at the last page stays";
    EXPECT_EQ(reports.at(1).at(0).toInt(), 29);

    // A swipe: dragged towards the previous page (to the right in right to left is forward).
    const double forward = pager->layoutDirection() == Qt::RightToLeft ? 1 : -1;
    // Starts mid-width and moves 100 pixels against the forward direction: to 170 in right to
    // left, to 370 otherwise. The 500 ms let the page settle.
    pager->pageView()->beginDrag(270);
    pager->pageView()->endDrag(270 - forward * 100);
    clock.advance(500ms);
    ASSERT_EQ(reports.count(), 3);
    EXPECT_EQ(reports.at(2).at(0).toInt(), 28);
}

// Pages are no longer rebuilt under a slide, so taps come while it runs: each goes one page on
// from where the slide heads, and back from there.
TEST_F(QuestionPagerTest, TapsDuringASlideStepFromThePageItHeadsTo)
{
    fill(30);
    pager->next();
    clock.advance(100ms);
    pager->next();
    // currentPage is the page the slide heads to, not the one in view: the position has not even
    // reached 1 yet.
    EXPECT_EQ(pager->currentPage(), 2);
    clock.advance(100ms);
    pager->previous();
    EXPECT_EQ(pager->currentPage(), 1);
    clock.advance(500ms);
    EXPECT_EQ(pager->pageView()->position(), 1.0);
}

TEST_F(QuestionPagerTest, AThousandQuestionsKeepAtMostThreePagesAlive)
{
    fill(1000);
    EXPECT_EQ(pager->pageView()->livePageCount(), 2) << "the first page and the next";
    for (int step = 0; step < 5; ++step) {
        pager->next();
        // 30 frames of 16 ms are 480 ms, longer than a slide, so each step ends before the next
        // begins, and the limit is checked at every frame in between.
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(16ms);
            EXPECT_LE(pager->pageView()->livePageCount(), 3);
        }
    }
    // Number 500 is index 499, so its neighbours 498 and 500 must be alive. Page 4 was a neighbour
    // of page 5, where the steps ended, and has to be dropped.
    pager->jumpToNumber(500);
    EXPECT_EQ(pager->pageView()->livePageCount(), 3);
    EXPECT_NE(pager->pageView()->livePage(498), nullptr);
    EXPECT_NE(pager->pageView()->livePage(500), nullptr);
    EXPECT_EQ(pager->pageView()->livePage(4), nullptr);
    // The first two pages, one more for each of five steps and three at the jump make 10. The
    // limit leaves some room but fails if the jump builds the pages it passes over.
    EXPECT_LT(built, 20);
}

// The counter's arrow beside "تست قبلی" points to it, the one beside "تست بعدی" points on to the
// next question: outwards in both directions, so in right to left the next arrow points left.
TEST_F(QuestionNavigationTest, EachArrowOfTheCounterPointsToItsButton)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "rtl" : "ltr");
        QWidget host;
        host.setLayoutDirection(direction);
        auto* bar = new QuestionNavigationBar(
            {.current = 3, .total = 30, .onPrevious = [] {}, .onNext = [] {}, .onJump = [] {}}, &host);
        bar->resize(540, QuestionNavigationBar::kHeight);
        host.resize(bar->size());
        host.show();
        // Handles the queued layout requests, so the positions measured below match the picture.
        QCoreApplication::sendPostedEvents();
        const QImage image = test::renderToPng(host, QStringLiteral("question_bar_arrows"));
        const QWidget* counter = bar->counter();
        const QRect box(counter->mapTo(&host, QPoint(0, 0)), counter->size());
        // The arrows sit at the two ends of the counter's row, above its progress line.
        const QRect leftEnd(box.left(), box.top(), 24, box.height() - 12);
        // right() is the last pixel inside the box, so 23 before it starts a strip of 24 that ends
        // flush with the edge.
        const QRect rightEnd(box.right() - 23, box.top(), 24, box.height() - 12);
        const auto pointingAt = [&](const QRect& area) {
            return test::pointingOf(image, area, test::dominantColour(image.copy(area)),
                                    QStringLiteral("assets/images/ic_next_question.svg"), QSize(20, 20));
        };
        const QRect nextEnd = direction == Qt::RightToLeft ? leftEnd : rightEnd;
        const QRect previousEnd = direction == Qt::RightToLeft ? rightEnd : leftEnd;
        const QRect nextButton(bar->nextButton()->mapTo(&host, QPoint(0, 0)), bar->nextButton()->size());
        // Confirms that the bar really mirrors; without it the strips chosen above could belong to
        // the other button.
        EXPECT_EQ(nextButton.center().x() < box.center().x(), direction == Qt::RightToLeft);
        EXPECT_EQ(pointingAt(nextEnd), direction == Qt::RightToLeft ? test::Pointing::left : test::Pointing::right);
        EXPECT_EQ(pointingAt(previousEnd), direction == Qt::RightToLeft ? test::Pointing::right : test::Pointing::left);
    }
}

} // namespace
} // namespace zendor
