#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zendor {
namespace {

QProcess* startRunner(QProcess& process, const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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

TEST(LinuxRunner, StartsTheRealLibraryAndClosesCleanly)
{
    QProcess runner;
    startRunner(runner, ZENDOR_LINUX_RUNNER);
    QByteArray output;
    ASSERT_TRUE(waitForOutput(runner, "view of 540x700 shown", output)) << output.constData();

    runner.terminate(); // what closing the session does: the window closes normally
    ASSERT_TRUE(runner.waitForFinished(20000));
    output += runner.readAll();
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(runner.exitCode(), 0) << output.constData();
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

} // namespace
} // namespace zendor
