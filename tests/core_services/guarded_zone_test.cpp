/*
 * Checks the time-stamped line that the print hook makes and the developer log's entries for
 * errors in detached tasks. The ZoneLog tests point the shared DeveloperLog at a file in a
 * temporary directory, start tasks that sleep briefly and then throw or succeed, and run the event
 * loop until the expected entries can be read back. Each entry is one line of JSON, which
 * entries() parses anew on each call.
 */
#include "core/base/detached_task.h"
#include "core/base/developer_log.h"
#include "core/base/guarded_zone.h"
#include "core/utils/awaiters.h"
#include "tests/core_services/test_helpers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace zendor {
namespace {

TEST(PrintHook, FormatsTheLocalTimeWithSixFractionalDigits)
{
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so month 3 is the "04" expected below.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 3;
    local.tm_mday = 4;
    local.tm_hour = 10;
    local.tm_min = 15;
    local.tm_sec = 30;
    // A negative value lets mktime work out whether summer time applies; a fixed choice could
    // shift the hour in some time zones.
    local.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::microseconds(123456);
    EXPECT_EQ(formatPrintLine(at, "abc", "Zone"), "[2024-04-04 10:15:30.123456] abc Zone");
    // Takes the first fraction off and adds 7 microseconds, which has to be padded to .000007. The
    // empty message leaves two spaces before the zone name.
    EXPECT_EQ(formatPrintLine(at - std::chrono::microseconds(123456) + std::chrono::microseconds(7), "", "Z"),
              "[2024-04-04 10:15:30.000007]  Z");
}

TEST(PrintHook, PrintingAbcGivesOneStampedLine)
{
    // Installed before the hook, so the hook finds it as the handler to pass its finished line to.
    test::MessageCapture console; // stands for the enclosing printer
    installPrintHook();
    qDebug("abc");
    // Puts Qt's default handler back, so output of later tests does not go through the hook.
    qInstallMessageHandler(nullptr);

    ASSERT_EQ(console.lines.size(), 1);
    static const QRegularExpression shape(
        QStringLiteral(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{6}\] abc GuardedZone$)"));
    EXPECT_TRUE(shape.match(console.lines.front()).hasMatch()) << console.lines.front().toStdString();
}

class ZoneLog : public ::testing::Test {
protected:
    void SetUp() override { DeveloperLog::instance().setFilePath(dir.filePath("developer.log")); }
    std::vector<nlohmann::json> entries() const
    {
        std::vector<nlohmann::json> parsed;
        // The newline that ends the last entry leaves an empty piece after the split, which would
        // not parse as JSON.
        for (const QByteArray& line : test::readAll(dir.filePath("developer.log")).split('\n'))
            if (!line.isEmpty())
                parsed.push_back(nlohmann::json::parse(line.toStdString()));
        return parsed;
    }
    QTemporaryDir dir;
};

} // namespace

// Outside the anonymous namespace so the trace can name it.
[[gnu::noinline]] void throwFromDeepInside();
// Kept from being inlined by its declaration, so that it stays a frame of its own for the stack
// trace to show.
void throwFromDeepInside()
{
    throw std::runtime_error("detached work failed");
}

namespace {

QCoro::Task<> failingLater()
{
    // The sleep makes the error come up when the event loop resumes the task, not inside the call
    // to startDetached.
    co_await sleepFor(std::chrono::milliseconds(1));
    throwFromDeepInside();
}

TEST_F(ZoneLog, ADetachedTaskErrorIsLoggedWithItsThrowSiteAndTheLoopGoesOn)
{
    startDetached(failingLater());
    // The second failure and the timer show that the loop still runs after the first error.
    startDetached(failingLater());
    bool timerRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    ASSERT_TRUE(test::eventually([&] { return entries().size() == 2 && timerRan; }));

    const auto log = entries();
    for (const auto& entry : log) {
        EXPECT_EQ(entry.at("level"), 0);
        EXPECT_EQ(entry.at("name"), "");
        EXPECT_EQ(entry.at("message"), "std::runtime_error: detached work failed");
        EXPECT_GT(entry.at("time").get<qint64>(), 0);
        // Frames of the throw itself, not of the loop that resumed the task.
        EXPECT_NE(entry.at("stackTrace").get<std::string>().find("throwFromDeepInside"), std::string::npos)
            << entry.at("stackTrace").get<std::string>();
    }
    // Only the step between the numbers is checked, as the log object is shared by the whole
    // process and earlier tests may have counted it up.
    EXPECT_EQ(log[1].at("sequenceNumber").get<qint64>(), log[0].at("sequenceNumber").get<qint64>() + 1);
}

TEST_F(ZoneLog, TheDetachedErrorHookRunsBeforeTheLog)
{
    std::vector<std::string> seen;
    startDetached(failingLater(),
                  [&](const std::exception_ptr& error) { seen.push_back(errorText(error).toStdString()); });
    ASSERT_TRUE(test::eventually([&] { return entries().size() == 1; }));
    // Once the entry can be read the hook must already have run, so there is no further wait here.
    EXPECT_EQ(seen, (std::vector<std::string>{"std::runtime_error: detached work failed"}));
}

TEST_F(ZoneLog, TheLogIsTheOwnersAloneInAFolderOfItsOwn)
{
    // Neither share nor zendor exists yet, so the folder's mode is the one it was created with by
    // the log.
    const QString folder = dir.filePath("share/zendor");
    DeveloperLog::instance().setFilePath(folder + "/developer.log");
    DeveloperLog::instance().write(0, QString(), QStringLiteral("private"), QString());
    EXPECT_EQ(test::unixMode(folder + "/developer.log"), 0600);
    EXPECT_EQ(test::unixMode(folder), 0700);
}

TEST_F(ZoneLog, ATaskThatSucceedsLogsNothing)
{
    const auto done = std::make_shared<bool>(false);
    // The flag is a parameter and not a capture: the lambda object is gone after this statement,
    // while parameters live on in the coroutine's frame.
    startDetached([](std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await sleepFor(std::chrono::milliseconds(1));
        *flag = true;
    }(done));
    ASSERT_TRUE(test::eventually([&] { return *done; }));
    // Gives an entry written just after the flag was set the chance to show up before the log is
    // checked.
    test::drainEvents();
    EXPECT_TRUE(entries().empty());
}

} // namespace
} // namespace zendor
