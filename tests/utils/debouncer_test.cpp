/*
 * Checks that a debouncer runs only the last action given, once its delay has passed without
 * another call. Most tests use a manual clock, so time moves only through advance() and both sides
 * of a deadline can be tested to the millisecond. The last test uses real Qt timers and an event
 * loop instead.
 */
#include "core/utils/debouncer.h"

#include "tests/test_support/manual_widget_clock.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace zendor {
namespace {

using namespace std::chrono_literals;

// The clock belongs to the fixture and the debouncers are locals of each test, so the clock
// outlives the debouncers that refer to it.
class DebouncerTest : public ::testing::Test {
protected:
    test::ManualWidgetClock clock;
    int runs = 0;
    std::function<void()> record = [this] { ++runs; };
};

// The calls come at 0, 400 and 800 ms and the loop ends at 1200 ms, so the action is due at 1800
// ms.
TEST_F(DebouncerTest, ThreeCallsFourHundredMillisecondsApartRunOnceASecondAfterTheLast)
{
    Debouncer debouncer(Debouncer::searchDelay, clock);
    for (int i = 0; i < 3; ++i) {
        debouncer.debounce(record);
        clock.advance(400ms);
    }
    clock.advance(599ms); // 1599 ms in, 999 ms after the third call
    EXPECT_EQ(runs, 0);
    clock.advance(1ms);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(debouncer.isPending());
    clock.advance(5s);
    EXPECT_EQ(runs, 1);
}

TEST_F(DebouncerTest, RunsTheLastActionGiven)
{
    Debouncer debouncer(Debouncer::searchDelay, clock);
    QString ran;
    debouncer.debounce([&] { ran = QStringLiteral("a"); });
    debouncer.debounce([&] { ran = QStringLiteral("ab"); });
    clock.advance(1s);
    EXPECT_EQ(ran, QStringLiteral("ab"));
}

TEST_F(DebouncerTest, CancelAndDestructionDropThePendingAction)
{
    {
        Debouncer debouncer(Debouncer::searchDelay, clock);
        debouncer.debounce(record);
        debouncer.cancel();
        EXPECT_FALSE(debouncer.isPending());
        // Left pending on purpose: the end of the block must drop it, as cancel() dropped the
        // first.
        debouncer.debounce(record);
    }
    // Shows that no timer is left in the clock, not merely that the action stays silent.
    EXPECT_EQ(clock.pendingCount(), 0);
    clock.advance(2s);
    EXPECT_EQ(runs, 0);
}

TEST_F(DebouncerTest, AnActionMayDebounceAgain)
{
    Debouncer debouncer(Debouncer::searchDelay, clock);
    debouncer.debounce([&] {
        record();
        debouncer.debounce(record);
    });
    clock.advance(1s);
    EXPECT_EQ(runs, 1);
    // The call made inside the action must survive the end of that run, and its delay counts from
    // there, so the second run comes at 2 s.
    EXPECT_TRUE(debouncer.isPending());
    clock.advance(999ms);
    EXPECT_EQ(runs, 1);
    clock.advance(1ms);
    EXPECT_EQ(runs, 2);
}

// The calls come at 0, 100 and 200 ms. The code is due at 400 ms; the second name replaces the
// first and is due at 500 ms, so at 499 ms only the code has been applied.
TEST_F(DebouncerTest, ShortDebouncersOfTwoFieldsDoNotCancelEachOther)
{
    Debouncer nameField(Debouncer::shortDelay, clock);
    Debouncer codeField(Debouncer::shortDelay, clock);
    QStringList applied;
    const auto apply = [&](const QString& value) { applied << value; };
    debounceShort(nameField, apply, QStringLiteral("name: A"));
    clock.advance(100ms);
    debounceShort(codeField, apply, QStringLiteral("code: 1"));
    clock.advance(100ms);
    debounceShort(nameField, apply, QStringLiteral("name: AB"));
    clock.advance(299ms);
    EXPECT_EQ(applied, QStringList{QStringLiteral("code: 1")}); // 300 ms after its call
    clock.advance(1ms);
    EXPECT_EQ(applied, (QStringList{QStringLiteral("code: 1"), QStringLiteral("name: AB")}));
}

// The default source runs on Qt's own timers and event loop.
TEST(DebouncerOnQtTimers, FiresOnceOnTheEventLoop)
{
    Debouncer debouncer(std::chrono::milliseconds(10));
    // Never started: it serves only as an object whose name change gives the spy a signal to wait
    // for.
    QTimer fired;
    QSignalSpy spy(&fired, &QTimer::objectNameChanged);
    int runs = 0;
    for (int i = 0; i < 3; ++i)
        debouncer.debounce([&] {
            ++runs;
            fired.setObjectName(QString::number(runs));
        });
    // Runs the event loop until the signal comes, or fails after two seconds.
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(debouncer.isPending());
}

} // namespace
} // namespace zendor
