#include "plugins/deep_links/deep_links_linux.h"
#include "tests/support/eventually.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
        std::unique_ptr<QLocalServer> server;
    };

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
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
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
    EXPECT_EQ(first.activations, 1);
}

TEST_F(DeepLinkHandOverTest, ASocketLeftByAnEndedInstanceIsTakenOver)
{
    leaveStaleSocket();
    EXPECT_FALSE(handToRunningInstance(path, link)) << "nobody is there to take the link";

    Instance next;
    ASSERT_TRUE(startListening(next));
    EXPECT_TRUE(handToRunningInstance(path, link));
    EXPECT_TRUE(test::eventually([&] { return next.links == std::vector<std::string>{link}; }));
}

TEST_F(DeepLinkHandOverTest, TheSocketIsInTheUsersRuntimeFolder)
{
    const std::optional<QByteArray> saved =
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? std::optional(qgetenv("XDG_RUNTIME_DIR")) : std::nullopt;
    ASSERT_TRUE(QFile::setPermissions(runtimeFolder.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    EXPECT_EQ(deepLinkSocketPath(), path);
    if (saved)
        qputenv("XDG_RUNTIME_DIR", *saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace zendor
