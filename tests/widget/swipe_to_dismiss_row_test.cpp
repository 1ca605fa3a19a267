/*
 * Drives a swipeable row through real mouse events, key presses and direct drag calls, and checks
 * its offset, the x position of its content and its swipedAway signal. A manual clock moves the
 * slide animation, so each gesture has to be followed by a clock advance before the end state can
 * be read. Offsets are measured towards the end side, which is left in a right-to-left window and
 * right otherwise.
 */
#include "core/widget/swipe_to_dismiss_row.h"

#include "core/widget/text_label.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/render_to_png.h"
#include "tests/widget/widget_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace zendor {
namespace {

using namespace std::chrono_literals;

class SwipeToDismissRowTest : public test::WidgetFixture {
protected:
    // Builds a new row in the shared window and drops the one from an earlier call, so a reference
    // or signal spy from that call must not be used afterwards.
    SwipeToDismissRow& row(Qt::LayoutDirection direction = Qt::RightToLeft)
    {
        window().setLayoutDirection(direction);
        auto* content = new TextLabel(QStringLiteral("ردیف سبد"), [](const AppTextStyles& s) { return s.px15; });
        content->setAutoFillBackground(true);
        row_ = std::make_unique<SwipeToDismissRow>(
            content, makeSwipeDeleteBackground([](const AppColors& c) { return c.danger; }, 10, 32), clock_, &window());
        row_->setGeometry(0, 0, kWidth, 60);
        row_->show();
        return *row_;
    }

    // A real pointer drag of dx pixels (negative: to the left), then the slide it starts.
    void swipe(SwipeToDismissRow& target, int dx)
    {
        // Starting in the middle, at x 250, leaves room for a 240 pixel drag either way inside the
        // 500 pixel row.
        const QPoint start(kWidth / 2, 30);
        QTest::mousePress(&target, Qt::LeftButton, {}, start);
        QTest::mouseMove(&target, start + QPoint(dx / 2, 0));
        QTest::mouseMove(&target, start + QPoint(dx, 0));
        QTest::mouseRelease(&target, Qt::LeftButton, {}, start + QPoint(dx, 0));
        // The extra 50 ms carries the clock beyond the end of the slide, so the checks see a
        // settled row.
        clock_.advance(SwipeToDismissRow::kSlideDuration + 50ms);
    }

    static constexpr int kWidth = 500;
    test::ManualWidgetClock clock_;
    // The window is also the row's Qt parent. Members of this class are destroyed before those of
    // the fixture base, so the row goes first and detaches itself, and the window does not delete
    // it again.
    std::unique_ptr<SwipeToDismissRow> row_;
};

TEST_F(SwipeToDismissRowTest, ReleasePastThresholdTowardsEndSlidesAwayElseSpringsBack)
{
    struct Case {
        Qt::LayoutDirection direction;
        int dx;
        bool away;
    };
    const Case cases[] = {
        {Qt::RightToLeft, -240, true}, // past 40 % towards the left
        {Qt::RightToLeft, -150, false}, // short of it
        {Qt::RightToLeft, 240, false}, // towards the start side
        {Qt::LeftToRight, 240, true},   {Qt::LeftToRight, -240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " dx " << c.dx);
        SwipeToDismissRow& target = row(c.direction);
        QSignalSpy away(&target, &SwipeToDismissRow::swipedAway);
        swipe(target, c.dx);
        EXPECT_EQ(away.count(), c.away ? 1 : 0);
        EXPECT_EQ(target.isAwaitingDecision(), c.away);
        EXPECT_DOUBLE_EQ(target.offset(), c.away ? kWidth : 0.0);
        // The offset stays positive in both directions, while x carries the sign: a row sent away
        // ends at -500 in right-to-left and at 500 in left-to-right.
        const int expectedX = c.away ? (c.direction == Qt::RightToLeft ? -kWidth : kWidth) : 0;
        EXPECT_EQ(target.content()->x(), expectedX);
    }
}

TEST_F(SwipeToDismissRowTest, SpringBackAfterSwipeRestoresTheRowAndAllowsTheNextSwipe)
{
    SwipeToDismissRow& target = row();
    QSignalSpy away(&target, &SwipeToDismissRow::swipedAway);
    swipe(target, -300);
    ASSERT_EQ(away.count(), 1);

    swipe(target, 300); // ignored while the owner decides
    EXPECT_DOUBLE_EQ(target.offset(), kWidth);

    target.springBack();
    clock_.advance(SwipeToDismissRow::kSlideDuration + 50ms);
    EXPECT_DOUBLE_EQ(target.offset(), 0);
    EXPECT_EQ(target.content()->x(), 0);
    EXPECT_FALSE(target.isAwaitingDecision());

    // A second signal shows that springBack ended the waiting state and did not merely move the
    // content.
    swipe(target, -300);
    EXPECT_EQ(away.count(), 2);
}

TEST_F(SwipeToDismissRowTest, DeleteKeySendsTheFocusedRowAwayOnce)
{
    SwipeToDismissRow& target = row();
    QSignalSpy away(&target, &SwipeToDismissRow::swipedAway);
    QTest::keyClick(&target, Qt::Key_Delete);
    // The second press arrives before the clock has moved, while the first slide is still pending,
    // and must not add a signal.
    QTest::keyClick(&target, Qt::Key_Delete);
    clock_.advance(SwipeToDismissRow::kSlideDuration + 50ms);
    EXPECT_EQ(away.count(), 1);
    EXPECT_EQ(target.focusPolicy(), Qt::StrongFocus);
}

TEST_F(SwipeToDismissRowTest, HalfwayDragShowsTheDeleteBackground)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        useTheme(mode);
        SwipeToDismissRow& target = row();
        // Right-to-left is the default here, so moving from 400 to 250 gives an offset of 150.
        // That is 30 % of the width, short of the threshold, so endDrag lets the row spring back.
        target.beginDrag(400);
        target.dragTo(250);
        EXPECT_DOUBLE_EQ(target.offset(), 150);
        test::renderToPng(target, QStringLiteral("swipe_to_dismiss_row_") + themeModeName(mode));
        target.endDrag(250);
        clock_.advance(SwipeToDismissRow::kSlideDuration + 50ms);
        EXPECT_DOUBLE_EQ(target.offset(), 0);
    }
}

} // namespace
} // namespace zendor
