/*
 * Pins which ways of writing co_await hold with the compiler and which do not. One group counts
 * constructions against destructions of values created around a co_await; the other checks tasks
 * awaited as a condition, where the forbidden forms are expected to kill the process. The
 * coroutines really suspend through Later, and awaitTask drives them to their end from plain test
 * code.
 */
#include "tests/test_support/await_task.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include <coroutine>
#include <stdexcept>

// What g++ 12 gets wrong around co_await (ARCHITECTURE.md, "Coroutines and g++ 12").
// The forbidden shapes are pinned as failing: when a compiler stops failing them,
// these tests say so and the rule and its check can go.

namespace zendor {
namespace {

// Counts lives so a destruction without a construction shows.
struct Counted {
    // Shared by every case, so livesOf resets both counters before it runs a shape.
    static inline int made = 0;
    static inline int destroyed = 0;
    int value;
    explicit Counted(int v) : value(v) { ++made; }
    // Declaring the copy constructor leaves the class without an implicit move, so moving a holder
    // or closure copies this member and is counted too.
    Counted(const Counted& other) : value(other.value) { ++made; }
    ~Counted() { ++destroyed; }
    static void reset() { made = destroyed = 0; }
};

// Has no constructor, which makes it an aggregate filled by braces.
struct Holder {
    Counted counted;
};

// Resumes from the event loop, so the awaiting frame really suspends.
struct Later {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

// Awaitable and counted value in one aggregate, so the temporary being awaited is itself the
// object under test.
struct LaterHolding : Later {
    Counted counted{1};
};

// The parameter lives in the coroutine frame and is read only after the suspension.
QCoro::Task<int> readHolder(Holder holder)
{
    co_await Later{};
    co_return holder.counted.value;
}

// The same for a closure: it is taken by value and called after the suspension.
template <class Read>
QCoro::Task<int> call(Read read)
{
    co_await Later{};
    co_return read();
}

QCoro::Task<int> readCounted(Counted counted)
{
    co_await Later{};
    co_return counted.value;
}

struct Lives {
    int made;
    int destroyed;
    int value;
};

Lives livesOf(QCoro::Task<int> (*shape)())
{
    Counted::reset();
    // The task temporary ends with this statement, so it is released before the counters are read.
    const int value = test::awaitTask(shape());
    return {Counted::made, Counted::destroyed, value};
}

struct ShapeCase {
    // Becomes part of the test name, where gtest accepts only letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the shapes must be lambdas without captures.
    QCoro::Task<int> (*shape)();
    int extraDestructions;
};

class TemporaryShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TemporaryShapes, CountDestructionsAgainstConstructions)
{
    const Lives lives = livesOf(GetParam().shape);
    EXPECT_EQ(lives.value, 1);
    // Balanced lives give 0. With 2 made and 3 destroyed the result is 1: one destruction has no
    // construction to match.
    EXPECT_EQ(lives.destroyed - lives.made, GetParam().extraDestructions);
}

INSTANTIATE_TEST_SUITE_P(
    Gxx12, TemporaryShapes,
    ::testing::Values(
        // Forbidden: braces build an aggregate or a closure inside the co_await expression.
        ShapeCase{"AggregateArgument",
                  [] { return []() -> QCoro::Task<int> { co_return co_await readHolder(Holder{Counted{1}}); }(); }, 1},
        ShapeCase{"CapturingLambdaArgument",
                  [] {
                      return
                          []() -> QCoro::Task<int> { co_return co_await call([c = Counted{1}] { return c.value; }); }();
                  },
                  1},
        ShapeCase{"AggregateAwaitable",
                  [] {
                      // The inner lambda captures nothing, so the coroutine reads nothing from a
                      // closure that ends after the call.
                      return []() -> QCoro::Task<int> {
                          co_await LaterHolding{};
                          // Gives the value every shape must return, since this awaitable yields
                          // none.
                          co_return 1;
                      }();
                  },
                  1},
        // Allowed: the same values built in a local, and non-aggregate temporaries.
        ShapeCase{"AggregateInLocal",
                  [] {
                      return []() -> QCoro::Task<int> {
                          // Named before the co_await expression, so the braces are no longer part
                          // of it; the call then copies the local into the parameter.
                          Holder holder{Counted{1}};
                          co_return co_await readHolder(holder);
                      }();
                  },
                  0},
        ShapeCase{"LambdaInLocal",
                  [] {
                      return []() -> QCoro::Task<int> {
                          auto read = [c = Counted{1}] { return c.value; };
                          // The move turns into a copy of the counted capture, and both copies
                          // must be destroyed once each.
                          co_return co_await call(std::move(read));
                      }();
                  },
                  0},
        ShapeCase{"ClassTemporaryAndTaskTemporary",
                  [] { return []() -> QCoro::Task<int> { co_return co_await readCounted(Counted(1)); }(); }, 0}),
    [](const ::testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

struct Connection {
    bool up = false;
    // Reads the flag after the suspension, so the connection must outlive the task.
    QCoro::Task<bool> isUp() const
    {
        co_await Later{};
        co_return up;
    }
};

QCoro::Task<void> requireUpInCondition(const Connection& connection)
{
    if (!co_await connection.isUp())
        throw std::runtime_error("down");
}

QCoro::Task<void> requireUpThroughLocal(const Connection& connection)
{
    // The await is finished and its result stored before the branch is taken.
    const bool up = co_await connection.isUp();
    if (!up)
        throw std::runtime_error("down");
}

QCoro::Task<void> requireUpThroughNamedTask(const Connection& connection)
{
    // Naming the task keeps it alive until the function ends, beyond the condition that awaits it.
    auto check = connection.isUp();
    if (!co_await std::move(check))
        throw std::runtime_error("down");
}

// The task a plain function made, handed in by value (as a coroutine takes its parameters).
QCoro::Task<void> requireUpParameterInCondition(QCoro::Task<bool> check)
{
    if (!co_await std::move(check))
        throw std::runtime_error("down");
}

QCoro::Task<void> requireUpParameterThroughLocal(QCoro::Task<bool> check)
{
    const bool up = co_await std::move(check);
    if (!up)
        throw std::runtime_error("down");
}

TEST(ConditionShapes, AwaitingATemporaryTaskAsTheConditionCrashesOnResumption)
{
    // This style runs the test binary afresh for the dying statement instead of relying on a bare
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the connection down the function would otherwise throw, and an exception does not count
    // as a death, so the test fails once the crash is gone.
    const Connection down;
    EXPECT_DEATH(test::awaitTask(requireUpInCondition(down)), "");
}

TEST(ConditionShapes, AwaitingATaskParameterAsTheConditionCrashesOnResumption)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Connection down;
    EXPECT_DEATH(test::awaitTask(requireUpParameterInCondition(down.isUp())), "");
}

TEST(ConditionShapes, AwaitedIntoALocalATaskParameterHolds)
{
    const Connection down;
    // Both outcomes are checked, a false result that throws and a true one that passes, so a
    // wrongly read value shows as well.
    EXPECT_THROW(test::awaitTask(requireUpParameterThroughLocal(down.isUp())), std::runtime_error);
    const Connection up{.up = true};
    EXPECT_NO_THROW(test::awaitTask(requireUpParameterThroughLocal(up.isUp())));
}

TEST(ConditionShapes, AwaitedIntoALocalOrANamedTaskTheConditionHolds)
{
    // Both functions share one signature, so a single loop puts them through the same two
    // outcomes.
    for (auto* require : {&requireUpThroughLocal, &requireUpThroughNamedTask}) {
        const Connection down;
        EXPECT_THROW(test::awaitTask(require(down)), std::runtime_error);
        const Connection up{.up = true};
        EXPECT_NO_THROW(test::awaitTask(require(up)));
    }
}

} // namespace
} // namespace zendor
