/*
 * Runs startApp against a fresh ServiceLocator, with test settings installed in a temporary
 * folder, and checks the order of the start-up steps, the handling of absent or failing steps, and
 * what the registrations resolve to. Tests fill the shared startupSteps() hooks before the start,
 * and the hooks write what happened into locals of the test body. Because the hooks are shared by
 * the whole process, the fixture empties them after every test.
 */
#include "core/app/register_dependencies.h"
#include "core/app/start_app.h"
#include "core/base/developer_log.h"
#include "core/firebase/firebase_core.h"
#include "core/network/api_client.h"
#include "core/network/network_info.h"
#include "core/storage/app_preferences.h"
#include "features/question_bank/api/package_download_service.h"
#include "tests/core_services/test_helpers.h"
#include "tests/test_support/installed_test_settings.h"
#include "tests/test_support/log_capture.h"

#include <QCoro/QCoroSignal>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zendor {
namespace {

// Lets the test decide when the push step ends. Q_OBJECT in a .cpp file is why the moc output is
// included at the bottom.
class StartGate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

class StartAppTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test starts without its settings.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::installTestSettings(QDir(dir.path()))); }
    void TearDown() override
    {
        // The hooks capture locals of the test body by reference, so they must not stay behind for
        // the next test.
        startupSteps() = {};
        test::uninstallTestSettings();
    }
    QTemporaryDir dir;
    ServiceLocator locator;
};

TEST_F(StartAppTest, RunsItsStepsInOrderAndBuildsTheRootOnlyAfterTheRegistrations)
{
    std::vector<std::string> steps;
    StartGate push;
    // Stops at the closed gate, so startApp can only return in this test if it does not wait for
    // this step.
    startupSteps().initPushMessaging = [&]() -> QCoro::Task<> {
        steps.push_back("push started");
        co_await qCoro(&push, &StartGate::opened);
        steps.push_back("push finished");
    };
    startupSteps().initLocalNotifications = [&]() -> QCoro::Task<> {
        steps.push_back("notifications");
        // With no co_ keyword in its body this lambda is a plain function, so the exception leaves
        // the call itself instead of travelling inside a task.
        throw std::runtime_error("no local notifications on this desktop");
    };
    startupSteps().restrictOrientation = [&]() -> QCoro::Task<> {
        steps.push_back("orientation");
        co_return;
    };
    startupSteps().runAppRoot = [&] {
        // The registration is looked up at the moment the root is built, so the recorded words
        // tell which came first.
        steps.push_back(locator.isRegistered<AppPreferences>() ? "root after registrations" : "root too early");
    };

    test::awaitTask(startApp(locator));
    EXPECT_TRUE(FirebaseCore::isInitialized());
    EXPECT_EQ(FirebaseCore::options().projectId, "zendor-local");
    // "push finished" is absent because the gate is still closed.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"push started", "notifications", "orientation", "root after registrations"}));

    // The error may be written after startApp has returned, so the file is polled rather than read
    // once.
    ASSERT_TRUE(test::eventually([&] {
        return test::readAll(dir.filePath("developer.log")).contains("no local notifications");
    })) << "the failing unawaited step reached the zone's log";
    // The push step is still suspended after start-up has ended, and opening the gate lets it run
    // to its end.
    emit push.opened();
    ASSERT_TRUE(test::eventually([&] { return steps.back() == "push finished"; }));

    // startApp has already filled this locator.
    EXPECT_THROW(test::awaitTask(configureDependencies(locator)), ServiceRegistrationError)
        << "a second run is refused";
}

TEST_F(StartAppTest, EveryStepMissingFromTheBuildIsSkippedWithALogLine)
{
    bool rootBuilt = false;
    startupSteps().runAppRoot = [&] { rootBuilt = true; };
    const test::LogCapture log;
    test::awaitTask(startApp(locator));
    EXPECT_TRUE(rootBuilt);
    for (const char* step : {"push messaging", "local notifications", "orientation"}) {
        SCOPED_TRACE(step);
        // The filter must match exactly once per step, so a step that is reported twice fails as
        // well.
        EXPECT_EQ(log.lines().filter(QStringLiteral("Start-up: %1 is not part of this build").arg(step)).size(), 1)
            << log.joined().toStdString();
    }
}

TEST_F(StartAppTest, AMissingSettingsFileStopsStartUpBeforeAnything)
{
    // Names a file that is never created in the temporary folder.
    qputenv("ZENDOR_SETTINGS", dir.filePath("absent.json").toLocal8Bit());
    bool rootBuilt = false;
    startupSteps().runAppRoot = [&] { rootBuilt = true; };
    test::MessageCapture console;
    try {
        test::awaitTask(startApp(locator));
        // Reached only when nothing was thrown; an exception of another type passes the catch and
        // fails the test by itself.
        FAIL() << "start-up went on without settings";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.json"), std::string::npos);
    }
    EXPECT_FALSE(rootBuilt);
    EXPECT_TRUE(console.lines.join('\n').contains("absent.json")) << "the reason reaches the console too";
}

TEST_F(StartAppTest, RegistrationsResolveTheNetworkGateAndTheDownloadService)
{
    // Steps that finish at once keep this test to the registrations alone.
    startupSteps().initPushMessaging = []() -> QCoro::Task<> { co_return; };
    startupSteps().initLocalNotifications = []() -> QCoro::Task<> { co_return; };
    startupSteps().restrictOrientation = []() -> QCoro::Task<> { co_return; };
    startupSteps().runAppRoot = [] {};
    test::awaitTask(startApp(locator));

    EXPECT_EQ(locator.get<ApiClient>()->baseUrl().host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(locator.get<ApiClient>(), locator.get<ApiClient>()) << "a ready instance";
    EXPECT_EQ(locator.get<NetworkInfo>(), locator.get<NetworkInfo>());
    EXPECT_NE(locator.get<question_bank::PackageDownloadService>(),
              locator.get<question_bank::PackageDownloadService>())
        << "a factory";
}

} // namespace
} // namespace zendor

#include "start_app_test.moc"
