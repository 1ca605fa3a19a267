#include "core/app/push_messaging_setup.h"
#include "core/app/root/app_root_hooks.h"
#include "core/app/start_app.h"
#include "core/base/detached_task.h"
#include "core/base/developer_log.h"
#include "core/base/service_locator.h"
#include "core/storage/logout.h"
#include "tests/firebase/push_fakes.h"
#include "tests/test_support/installed_test_settings.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

QList<Json> developerLogEntries(const QString& path)
{
    QFile file(path);
    QList<Json> entries;
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            entries << Json::parse(line.toStdString());
    }
    return entries;
}

std::optional<Json> entryMentioning(const QString& path, const std::string& text)
{
    for (const Json& entry : developerLogEntries(path)) {
        if (entry["message"].get<std::string>().find(text) != std::string::npos)
            return entry;
    }
    return std::nullopt;
}

// The real start-up with the desktop's facilities: push messaging fails at its first
// step, the failure lands in the developer log, and start-up goes on to the root.
class DesktopPushTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(installTestSettings(QDir(dir.path()))); }
    void TearDown() override
    {
        startupSteps() = {};
        appRootHooks() = {};
        installLogoutCollaborators({});
        ServiceLocator::instance().clear();
        uninstallTestSettings();
    }
    QString logPath() const { return dir.filePath("developer.log"); }

    QTemporaryDir dir;
};

TEST_F(DesktopPushTest, PushFailsIntoTheLogAndStartUpCompletes)
{
    installPushMessaging();
    bool rootBuilt = false;
    startupSteps().runAppRoot = [&] { rootBuilt = true; };

    // The root's seams look their services up in the process locator, as in the application.
    awaitTask(startApp(ServiceLocator::instance()));
    EXPECT_TRUE(rootBuilt);
    ASSERT_TRUE(eventually([&] { return entryMentioning(logPath(), "setAnalyticsCollectionEnabled").has_value(); }));
    const Json entry = *entryMentioning(logPath(), "setAnalyticsCollectionEnabled");
    EXPECT_EQ(entry["level"], 0);
    EXPECT_GE(entry["sequenceNumber"].get<qint64>(), 1);
    EXPECT_FALSE(entry["stackTrace"].get<std::string>().empty());
    EXPECT_FALSE(entryMentioning(logPath(), "onBackgroundMessage")) << "the first failing step ends the set-up";
    EXPECT_FALSE(entryMentioning(logPath(), "LocalNotifications")) << "initialising notifications has no effect";

    // The root's seams: the launch question fails, the token listener's request fails,
    // both into the log, and the navigator stays inside the listener.
    startDetached(appRootHooks().handleNotificationLaunch());
    auto* navigator = new QWidget;
    const std::unique_ptr<QWidget> wrapped(appRootHooks().wrapNavigator(navigator));
    EXPECT_EQ(navigator->parentWidget(), wrapped.get());
    ASSERT_TRUE(eventually([&] {
        return entryMentioning(logPath(), "getNotificationAppLaunchDetails").has_value() &&
               entryMentioning(logPath(), "getToken").has_value();
    }));
    const qint64 launch = (*entryMentioning(logPath(), "getNotificationAppLaunchDetails"))["sequenceNumber"];
    EXPECT_GT(launch, entry["sequenceNumber"].get<qint64>()) << "entries are numbered in order";

    // Logout asks for a new token, which fails the same way.
    logout();
    ASSERT_TRUE(eventually([&] { return entryMentioning(logPath(), "deleteToken").has_value(); }));
}

} // namespace
} // namespace zendor::test
