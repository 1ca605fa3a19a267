/*
 * Plays both sides of the hand-over between launches inside one process: an instance listens at a
 * local socket, and a later launch connects and delivers either a link or, without one, an
 * activation. listenForLaterLaunches() gives no server when a running instance already holds the
 * path, and handToRunningInstance() tells whether somebody took the launch. What arrives is
 * recorded by callbacks that run from the event loop, so the tests poll for it with eventually().
 * The later tests cover oversized and unfinished messages and the choice of the socket's path.
 */
#include "plugins/deep_links/deep_links_linux.h"
#include "plugins/deep_links/deep_links_plugin.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zendor {
namespace {

// Launches of the application meeting at one socket, each with a real server.
class DeepLinkHandOverTest : public ::testing::Test {
protected:
    // What one running instance was handed by later launches.
    struct Instance {
        std::vector<std::string> links;
        int activations = 0;
        // Declared last and therefore destroyed first, so the server is gone before the members
        // its callbacks write to.
        std::unique_ptr<QLocalServer> server;
    };

    // The callbacks keep a reference to the instance, so it must stay where it is for as long as
    // its server lives. False means that no server was given.
    bool startListening(Instance& instance)
    {
        instance.server = listenForLaterLaunches(
            path, [&instance](const std::string& received) { instance.links.push_back(received); },
            [&instance] { ++instance.activations; });
        return instance.server != nullptr;
    }

    // A socket file whose server ended without removing it, as after a crash.
    void leaveStaleSocket() const
    {
        // Uses plain sockets because a QLocalServer removes its file when it closes. Here bind()
        // creates the file and closing the descriptor leaves it behind.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // Strictly less, so that at least one zero byte of the cleared address remains after the
        // name.
        ASSERT_LT(name.size(), qsizetype(sizeof(address.sun_path)));
        std::copy(name.begin(), name.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::listen(fd, 1), 0);
        ::close(fd);
        ASSERT_TRUE(QFile::exists(path));
    }

    QTemporaryDir runtimeFolder;
    // Built from runtimeFolder, which must therefore stay declared above it.
    const QString path = runtimeFolder.filePath(QStringLiteral("zendor-deep-links"));
    const std::string link = "zendor://app/purchaseResultPage?result=pass&purchase_type=exam";
};

TEST_F(DeepLinkHandOverTest, ALaterLaunchNeverTakesTheSocketOfARunningInstance)
{
    Instance first;
    ASSERT_TRUE(startListening(first));

    // A second launch without a link finds the running instance: it may not listen in its
    // place, and hands over an activation instead.
    Instance second;
    EXPECT_FALSE(startListening(second));
    EXPECT_TRUE(handToRunningInstance(path, std::nullopt));
    EXPECT_TRUE(test::eventually([&] { return first.activations == 1; }));

    // A third launch's link still reaches the first instance.
    EXPECT_TRUE(handToRunningInstance(path, link));
    EXPECT_TRUE(test::eventually([&] { return first.links == std::vector<std::string>{link}; }));
    EXPECT_TRUE(second.links.empty());
    // Still 1 from the second launch: a link is not counted as an activation as well.
    EXPECT_EQ(first.activations, 1);
}

TEST_F(DeepLinkHandOverTest, ASocketLeftByAnEndedInstanceIsTakenOver)
{
    leaveStaleSocket();
    // The file exists but nobody listens behind it, so the launch must learn that it has to carry
    // on by itself.
    EXPECT_FALSE(handToRunningInstance(path, link)) << "nobody is there to take the link";

    Instance next;
    // Binding to a path whose file exists fails, so listening can succeed only if the leftover is
    // cleared away first.
    ASSERT_TRUE(startListening(next));
    EXPECT_TRUE(handToRunningInstance(path, link));
    EXPECT_TRUE(test::eventually([&] { return next.links == std::vector<std::string>{link}; }));
}

TEST_F(DeepLinkHandOverTest, ALinkArrivesWholeWhateverBytesItHolds)
{
    Instance running;
    ASSERT_TRUE(startListening(running));
    const std::vector<std::string> sent = {
        link + "\r\nzendor://app/purchaseResultPage?result=fail",
        "zendor://" + std::string(kLongestDeepLink - 9, 'a'),
    };
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_TRUE(handToRunningInstance(path, sent[i]));
        // Waits for each message before sending the next, so the order of arrival is fixed for the
        // comparison.
        ASSERT_TRUE(test::eventually([&] { return running.links.size() == i + 1; }));
    }
    EXPECT_EQ(running.links, sent);
    EXPECT_EQ(running.activations, 0);
}

TEST_F(DeepLinkHandOverTest, AHandOverLongerThanALinkMayBeIsRefusedUnread)
{
    Instance running;
    ASSERT_TRUE(startListening(running));
    // One byte over the limit, which the log line checked below gives as 65537.
    const std::string tooLong(kLongestDeepLink + 1, 'z');
    const struct {
        const char* what;
        std::function<void()> send;
    } cases[] = {
        // The instance may hang up before all of it is written.
        {"a whole message", [&] { static_cast<void>(handToRunningInstance(path, tooLong)); }},
        {"its length alone, the bytes never sent",
         [&] {
             QLocalSocket sender;
             sender.connectToServer(path);
             ASSERT_TRUE(sender.waitForConnected());
             // A message begins with its length as a quint32. Sending those 4 bytes alone shows
             // that the refusal rests on the announced length and not on the bytes received.
             sender.write(handOverMessage(tooLong).left(sizeof(quint32)));
             ASSERT_TRUE(sender.waitForBytesWritten());
             // The instance hangs up without waiting for the announced bytes.
             EXPECT_TRUE(test::eventually([&] { return sender.state() == QLocalSocket::UnconnectedState; }));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the line logged for the first cannot satisfy the second.
        test::LogCapture log;
        c.send();
        EXPECT_TRUE(test::eventually([&] { return log.contains("a later launch announced 65537 bytes"); }));
        EXPECT_TRUE(running.links.empty());
    }
}

// Any local program can connect: connections that never finish their message are bounded in
// number and in time, and a launch gets through again once they are gone.
TEST_F(DeepLinkHandOverTest, UnfinishedHandOversAreCappedAndClosedAfterAWhile)
{
    Instance running;
    // Does not go through startListening(), as this server needs small limits of its own: 4 open
    // connections, each for 500 ms at most.
    running.server = listenForLaterLaunches(
        path, [&running](const std::string& received) { running.links.push_back(received); },
        [&running] { ++running.activations; },
        HandOverLimits{.mostOpen = 4, .longestOpen = std::chrono::milliseconds(500)});
    ASSERT_TRUE(running.server);
    test::LogCapture log;
    std::vector<std::unique_ptr<QLocalSocket>> senders;
    for (int i = 0; i < 10; ++i) {
        auto sender = std::make_unique<QLocalSocket>();
        sender->connectToServer(path);
        ASSERT_TRUE(sender->waitForConnected());
        // Announces 100 bytes and sends 13 of them.
        sender->write(handOverMessage(std::string(100, 'x')).left(sizeof(quint32) + 13));
        ASSERT_TRUE(sender->waitForBytesWritten());
        // Kept alive on purpose: a destroyed sender would close its own end, and the test could
        // not tell who hung up.
        senders.push_back(std::move(sender));
    }
    const auto closedCount = [&] {
        return std::count_if(senders.begin(), senders.end(),
                             [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
    };
    // Of ten connections four fill the allowance and six are closed for exceeding it. The four are
    // closed when their 500 ms are over, which makes ten.
    EXPECT_TRUE(test::eventually([&] { return closedCount() == 10; }));
    EXPECT_EQ(log.lines().filter("connected already; one more is closed").size(), 6) << log.joined().toStdString();
    EXPECT_EQ(log.lines().filter("stayed connected past 500 ms").size(), 4) << log.joined().toStdString();

    EXPECT_TRUE(handToRunningInstance(path, link));
    // The list holds this link alone, so none of the ten partial messages was passed on.
    EXPECT_TRUE(test::eventually([&] { return running.links == std::vector<std::string>{link}; }));
}

TEST_F(DeepLinkHandOverTest, EachHomeHasItsOwnSocketInOneRuntimeFolder)
{
    QTemporaryDir homes;
    ASSERT_TRUE(QDir(homes.path()).mkpath("first") && QDir(homes.path()).mkpath("second"));
    const QString first = homes.filePath("first");
    // A symbolic link gives the first home a second name. Both names must lead to the same socket,
    // so the path has to be resolved before it is used.
    ASSERT_TRUE(QFile::link(first, homes.filePath("also-first")));
    const QString folder = runtimeFolder.path();

    EXPECT_TRUE(deepLinkSocketPath(folder, first).startsWith(folder + "/zendor-deep-links-"));
    EXPECT_NE(deepLinkSocketPath(folder, first), deepLinkSocketPath(folder, homes.filePath("second")));
    EXPECT_EQ(deepLinkSocketPath(folder, first), deepLinkSocketPath(folder, homes.filePath("also-first")))
        << "one home under two names is one home";
}

TEST_F(DeepLinkHandOverTest, TheSocketIsInTheUsersRuntimeFolder)
{
    // The variable belongs to the whole process. Keeping "not set" apart from an empty value lets
    // the end of the test restore either one exactly.
    const std::optional<QByteArray> saved =
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? std::optional(qgetenv("XDG_RUNTIME_DIR")) : std::nullopt;
    // The XDG rules want a runtime folder that its owner alone can enter.
    ASSERT_TRUE(QFile::setPermissions(runtimeFolder.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    // An EXPECT and not an ASSERT, so the variable is restored below even if the paths differ.
    EXPECT_EQ(deepLinkSocketPath(), deepLinkSocketPath(runtimeFolder.path(), QDir::homePath()));
    if (saved)
        qputenv("XDG_RUNTIME_DIR", *saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace zendor
