#pragma once

// A service locator wired like the application's for the sign-in and first screens, against a
// loopback HTTPS server: real preferences (tokens in the test session's credential store), a
// real ApiClient, the connection gate probing the server's own port, and a stepped clock.

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/base/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/network/network_info.h"
#include "core/storage/app_preferences.h"
#include "core/storage/preferences_token_store.h"
#include "core/widget/app_util.h"
#include "core/widget/theme/app_fonts.h"
#include "core/widget/theme/app_theme_provider.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/feature_services.h"
#include "tests/test_support/loopback_client_settings.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/network_idle.h"
#include "tests/test_support/test_fonts.h"
#include "tests/test_support/test_https_server.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zendor::test {

class FirstScreensFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadTestFontsOnce(); }

    void SetUp() override
    {
        AppThemeProvider::instance().setMode(ThemeMode::light);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        preferences = test::awaitTask(AppPreferences::initPreferences(
            {folder.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        locator.registerInstance<AppPreferences>(preferences);
        locator.registerInstance<ApiClient>(
            std::make_shared<ApiClient>(loopbackClientSettings(server, folder.path(), std::chrono::seconds(10)),
                                        std::make_shared<PreferencesTokenStore>(preferences), [] {}));
        probeOn(static_cast<quint16>(server.port()));
        appUtil = std::make_shared<AppUtil>(clock);
    }

    // The gate reports no connection: it probes a port nothing listens on. The gate it replaces
    // stays alive for whatever was wired over it.
    void goOffline() { probeOn(1); }
    // The gate probes the server again, the offline one kept as above.
    void goOnline() { probeOn(static_cast<quint16>(server.port())); }

    // The core entries of this fixture, over the gate as it is now.
    CoreServices coreServices() { return {preferences, locator.get<ApiClient>(), networkInfo.get(), appUtil}; }

    // A locator wired with the features' own modules over this fixture's core entries and the
    // gate as it is now (offline after goOffline). `locator` stays the test's own: an entry a
    // test swaps goes there, made from the wired ones.
    WiredLocator wiredLocator(std::initializer_list<FeatureModule> modules)
    {
        return test::wiredLocator(coreServices(), modules);
    }

    static QString api(const QString& path) { return QStringLiteral("/api/v1/") + path; }

    // A window holding a navigator over rows; routes without a row show the undefined page.
    AppNavigator& navigatorWith(std::vector<RouteRow> rows)
    {
        router = std::make_unique<AppRouter>(std::move(rows), locator, PageWrapper{});
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        navigator = new AppNavigator([this](const RouteSettings& s) { return router->generate(s); }, window.get());
        navigator->setTransitionsEnabled(false);
        navigator->setGeometry(window->rect());
        window->show();
        return *navigator;
    }

    // A list answer: its rows and, when given, the pagination's current and last page.
    static QByteArray listAnswer(const QByteArray& data, std::optional<std::pair<int, int>> currentAndLast = {})
    {
        QByteArray pagination = "null";
        if (currentAndLast)
            pagination = QStringLiteral(R"({"total":0,"page_size":20,"current_page":%1,"last_page":%2})")
                             .arg(currentAndLast->first)
                             .arg(currentAndLast->second)
                             .toUtf8();
        return R"({"data":)" + data + R"(,"metadata":{"error":null,"pagination":)" + pagination + "}}";
    }

    // Every request to path answered 200 with body, after delay.
    void serveJson(const QString& path, QByteArray body, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        server.answerWith(path, [body = std::move(body), delay](const RecordedRequest&) {
            ScriptedAnswer answer = ScriptedAnswer::json(200, body);
            answer.delay = delay;
            return answer;
        });
    }

    // Every request started so far has its answer.
    bool everyRequestAnswered() { return networkIdle(*checker, *locator.get<ApiClient>()); }

    QTemporaryDir folder;
    test::TestHttpsServer server;
    ServiceLocator locator;
    std::shared_ptr<AppPreferences> preferences;
    std::unique_ptr<ConnectionChecker> checker;
    std::unique_ptr<NetworkInfo> networkInfo;
    ManualWidgetClock clock;
    std::shared_ptr<AppUtil> appUtil;
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<QWidget> window;
    AppNavigator* navigator = nullptr;

private:
    // A new gate probing port; the one before it is kept.
    void probeOn(quint16 port)
    {
        if (networkInfo)
            retiredGates_.emplace_back(std::move(checker), std::move(networkInfo));
        checker = std::make_unique<ConnectionChecker>(loopbackProbeSettings(port));
        networkInfo = std::make_unique<NetworkInfo>(*checker);
    }

    std::vector<std::pair<std::unique_ptr<ConnectionChecker>, std::unique_ptr<NetworkInfo>>> retiredGates_;
};

} // namespace zendor::test
