#include "plugins/deep_links/deep_links_linux.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zendor {
namespace {

QProcess* startRunner(QProcess& process, const QString& program,
                      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    if (environment.value("QT_QPA_PLATFORM") != "xcb")
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {"a", "b c"});
    return &process;
}

// Reads the runner's output until the line appears or the runner ends.
bool waitForOutput(QProcess& process, const QByteArray& line, QByteArray& output)
{
    while (!output.contains(line)) {
        if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(20000))
            return false;
        output += process.readAll();
    }
    return true;
}

bool finishes(QProcess& process, QByteArray& output)
{
    const bool finished = process.waitForFinished(20000);
    output += process.readAll();
    return finished;
}

bool hasSanitizerReport(const QByteArray& output)
{
    return output.contains("AddressSanitizer") || output.contains("runtime error:");
}

// A process the test started and ends with itself.
struct OwnedProcess {
    QProcess process;
    ~OwnedProcess()
    {
        process.kill();
        process.waitForFinished();
    }
};

// One user's desktop session: a home, a runtime folder and, when asked, a session bus and an
// X server of its own.
class UserSession {
public:
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString runtimeFolder;

    explicit UserSession(const QString& sharedRuntimeFolder = {})
    {
        runtimeFolder = sharedRuntimeFolder.isEmpty() ? runtime_.path() : sharedRuntimeFolder;
        QFile::setPermissions(runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("HOME", home_.path());
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder);
        // Every file of the application follows the home.
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(folder);
    }

    QString home() const { return home_.path(); }

    bool startBus()
    {
        bus_.process.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                           "--address=unix:path=" + runtimeFolder + "/bus"});
        if (!bus_.process.waitForReadyRead(20000))
            return false;
        environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(bus_.process.readLine().trimmed()));
        return true;
    }

    bool startDisplay()
    {
        // Xvfb names the display it took once it is ready.
        display_.process.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x800x24", "-nolisten", "tcp"});
        if (!display_.process.waitForReadyRead(20000))
            return false;
        environment.insert("DISPLAY", ":" + QString::fromUtf8(display_.process.readLine().trimmed()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        return true;
    }

    void endDisplay()
    {
        display_.process.kill();
        display_.process.waitForFinished();
    }

    // Where this session's later launches find its running instance.
    QByteArray socketPath() const { return deepLinkSocketPath(runtimeFolder, home()).toUtf8(); }
    QByteArray listeningLine() const { return "later launches reach this instance at " + socketPath(); }

private:
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    OwnedProcess bus_;
    OwnedProcess display_;
};

TEST(LinuxRunner, StartsTheRealLibraryAndClosesCleanly)
{
    QProcess runner;
    startRunner(runner, ZENDOR_LINUX_RUNNER);
    QByteArray output;
    ASSERT_TRUE(waitForOutput(runner, "view of 540x700 shown", output)) << output.constData();

    runner.terminate(); // what closing the session does: the window closes normally
    ASSERT_TRUE(finishes(runner, output));
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(runner.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("the application has shut down")) << output.constData();
}

TEST(LinuxRunner, WithoutItsDataFolderEndsWithOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString lonely = folder.filePath("zendor");
    ASSERT_TRUE(QFile::copy(ZENDOR_LINUX_RUNNER, lonely));

    QProcess runner;
    startRunner(runner, lonely);
    ASSERT_TRUE(runner.waitForFinished(20000));
    const QByteArray output = runner.readAll();
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(runner.exitCode(), 1);
    EXPECT_TRUE(output.contains("missing assets folder")) << output.constData();
    EXPECT_TRUE(output.contains("Failed to create view controller.")) << output.constData();
}

TEST(LinuxRunner, WhenTheXServerGoesTheProcessEndsWithItsPreferencesSavedAndNoTearDown)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "no Xvfb";
    UserSession session;
    ASSERT_TRUE(session.startDisplay());
    // What Qt frees only with the application (its font cache) stays: memory errors are sought.
    session.environment.insert("ASAN_OPTIONS", session.environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    QProcess runner;
    startRunner(runner, ZENDOR_LINUX_RUNNER, session.environment);
    QByteArray output;
    ASSERT_TRUE(waitForOutput(runner, "view of 540x700 shown", output)) << output.constData();

    // Qt's X11 plugin calls exit() from inside the event loop when its display is gone.
    session.endDisplay();
    ASSERT_TRUE(finishes(runner, output));
    EXPECT_FALSE(hasSanitizerReport(output)) << output.constData();
    EXPECT_TRUE(output.contains("The X11 connection broke")) << output.constData();
    EXPECT_TRUE(output.contains("the process is ending while the application runs; its preferences are saved"))
        << output.constData();
    EXPECT_FALSE(output.contains("could not")) << output.constData();
    // Qt's per-thread objects may be gone by then: tearing down widgets would reach them.
    EXPECT_FALSE(output.contains("the application has shut down")) << output.constData();
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(runner.exitCode(), 1) << output.constData();
}

// Two users on one machine, each with a home of their own: both applications run side by side,
// and only a later launch from the same home is handed to the running one.
TEST(LinuxRunner, TwoUsersOnOneMachineEachRunTheirOwn)
{
    const struct {
        const char* what;
        bool ownRuntimeFolderAndBus;
    } cases[] = {
        {"sessions that share the runtime folder and the bus", false},
        {"each with its own runtime folder and session bus", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserSession first;
        UserSession second(c.ownRuntimeFolderAndBus ? QString() : first.runtimeFolder);
        if (c.ownRuntimeFolderAndBus) {
            ASSERT_TRUE(first.startBus() && second.startBus());
        }

        QProcess firstRunner;
        QByteArray firstOutput;
        startRunner(firstRunner, ZENDOR_LINUX_RUNNER, first.environment);
        ASSERT_TRUE(waitForOutput(firstRunner, first.listeningLine(), firstOutput)) << firstOutput.constData();
        QProcess secondRunner;
        QByteArray secondOutput;
        startRunner(secondRunner, ZENDOR_LINUX_RUNNER, second.environment);
        ASSERT_TRUE(waitForOutput(secondRunner, second.listeningLine(), secondOutput)) << secondOutput.constData();

        // The first user's next launch goes to the first user's window, and ends.
        QProcess again;
        QByteArray againOutput;
        startRunner(again, ZENDOR_LINUX_RUNNER, first.environment);
        ASSERT_TRUE(finishes(again, againOutput));
        EXPECT_TRUE(againOutput.contains("running instance at " + first.socketPath() + " took the launch"))
            << againOutput.constData();
        EXPECT_EQ(again.exitCode(), 0) << againOutput.constData();
        EXPECT_FALSE(againOutput.contains("the application has shut down"))
            << "the launch started the application and its window before it handed over: " << againOutput.constData();

        for (auto [runner, output] : {std::pair(&firstRunner, &firstOutput), std::pair(&secondRunner, &secondOutput)}) {
            ASSERT_EQ(runner->state(), QProcess::Running) << output->constData();
            runner->terminate();
            ASSERT_TRUE(finishes(*runner, *output));
            EXPECT_EQ(runner->exitCode(), 0) << output->constData();
            EXPECT_TRUE(output->contains("the application has shut down")) << output->constData();
            EXPECT_FALSE(output->contains("took the launch")) << output->constData();
        }
    }
}

} // namespace
} // namespace zendor
