/*
 * Checks that a GuardedTask runs to its end while its owner lives, and ends with OwnerGone once
 * the owner is destroyed or closed. Page has member coroutines, addTo is a free one, and
 * LoadingHolder is a state holder. They wait on valueAfter, which gives a test time to start a
 * task, take the owner away and only then await the outcome. What was reached is read from a
 * Record that outlives the page.
 */
#include "core/base/detached_task.h"
#include "core/base/developer_log.h"
#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/utils/awaiters.h"
#include "tests/core_services/test_helpers.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;

// Suspends before giving its value, so the code after a co_await on it runs in a later turn of the
// event loop, not within the call that started the task.
QCoro::Task<int> valueAfter(int value, std::chrono::milliseconds after = 20ms)
{
    auto wait = sleepFor(after);
    co_await std::move(wait);
    co_return value;
}

// Marks when a coroutine's locals are unwound.
struct Unwound {
    // Refers to a flag outside the coroutine, since it is written while the coroutine's own frame
    // is being taken down.
    bool& flag;
    ~Unwound() { flag = true; }
};

// A page whose coroutines write what they reached into a record that outlives it.
class Page : public QObject {
public:
    struct Record {
        std::vector<int> steps;
        bool unwound = false;
    };
    explicit Page(Record& record) : record_(record) {}

    GuardedTask<int> twice(int value)
    {
        // Declared before the wait, so it is alive while the task is suspended and sets the flag
        // however the body is left.
        const Unwound unwind{record_.unwound};
        const int answer = co_await valueAfter(value);
        record_.steps.push_back(answer);
        co_return answer * 2;
    }

    // Awaits one of its own tasks, as a page awaits its controller's.
    GuardedTask<void> twiceThenRecord(int value)
    {
        const int answer = co_await twice(value);
        record_.steps.push_back(answer);
    }

    GuardedTask<int> fail()
    {
        // Waits first, so the error is thrown after a resumption and has to travel through the
        // task to whoever awaits it.
        co_await valueAfter(0);
        throw std::runtime_error("refused");
    }

    // Never suspends, which covers a task that is already finished when it is awaited.
    GuardedTask<int> atOnce(int value) { co_return value; }

    Record& record_;
};

// A free coroutine belongs to the object its first argument names.
GuardedTask<void> addTo(QPointer<Page> page, int value)
{
    const int answer = co_await valueAfter(value);
    // page is used without a check: when it is gone, the task ends at the co_await above and this
    // line is not reached.
    page->record_.steps.push_back(answer + 1);
}

class LoadingHolder : public Controller<QString> {
public:
    LoadingHolder() : Controller(QStringLiteral("initial")) {}

    GuardedTask<void> load()
    {
        const int answer = co_await valueAfter(5);
        emitState(QString::number(answer));
    }
};

TEST(GuardedTask, RunsToTheEndWhileItsOwnerLives)
{
    Page::Record record;
    Page page(record);
    EXPECT_EQ(awaitTask(page.twice(4)), 8);
    awaitTask(page.twiceThenRecord(3));
    EXPECT_EQ(awaitTask(page.atOnce(9)), 9);
    awaitTask(addTo(&page, 1));
    // twice(4) records 4; twiceThenRecord(3) records 3 inside twice and then 6; addTo with 1
    // records 2. atOnce records nothing.
    EXPECT_EQ(record.steps, (std::vector<int>{4, 3, 6, 2}));
    EXPECT_THROW(awaitTask(page.fail()), std::runtime_error);
}

TEST(GuardedTask, StopsWhereItsOwnerWentAwayAndUnwindsItsLocals)
{
    const std::vector<std::pair<const char*, std::function<GuardedTask<void>(Page&)>>> cases = {
        {"a member awaiting its own member", [](Page& page) { return page.twiceThenRecord(2); }},
        {"a free coroutine", [](Page& page) { return addTo(&page, 2); }},
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        Page::Record record;
        auto page = std::make_unique<Page>(record);
        auto task = start(*page);
        // The task is suspended in valueAfter here, so its owner goes away in the middle of the
        // wait.
        page.reset();
        EXPECT_THROW(awaitTask(std::move(task)), OwnerGone);
        EXPECT_TRUE(record.steps.empty());
    }

    Page::Record record;
    auto page = std::make_unique<Page>(record);
    auto task = page->twice(1);
    EXPECT_FALSE(record.unwound);
    page.reset();
    EXPECT_THROW(awaitTask(std::move(task)), OwnerGone);
    EXPECT_TRUE(record.unwound);
}

TEST(GuardedTask, AClosedStateHolderCountsAsGone)
{
    LoadingHolder holder;
    auto task = holder.load();
    // The holder still exists after close(); being closed is enough to stop the task before it
    // emits "5".
    holder.close();
    EXPECT_THROW(awaitTask(std::move(task)), OwnerGone);
    EXPECT_EQ(holder.state(), "initial");
}

TEST(GuardedTask, StartedDetachedATaskWhoseOwnerWentAwayIsNoError)
{
    QTemporaryDir dir;
    // A new, empty log, so the check at the end sees only what this test caused.
    DeveloperLog::instance().setFilePath(dir.filePath("developer.log"));
    Page::Record record;
    auto page = std::make_unique<Page>(record);
    startDetached(page->twiceThenRecord(1));
    page.reset();
    Page after(record);
    // 50 is the value recorded, not a delay: both tasks wait the default 20 ms, this one from a
    // later start.
    awaitTask(after.twice(50)); // outlasts the first one's wake-up
    EXPECT_EQ(record.steps, std::vector<int>{50});
    EXPECT_TRUE(readAll(dir.filePath("developer.log")).isEmpty());
}

} // namespace
} // namespace zendor::test
