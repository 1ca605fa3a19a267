#pragma once

// The application as a signed-in user meets it: the real composition root and route table,
// the development backend in this process with its shipped seed, and the default 540 × 700
// window laid out right to left.
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "tests/app/composition_root_fixture.h"
#include "tests/test_support/dev_backend.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/network_idle.h"

#include <QApplication>

namespace zendor::test {

class ScreensFixture : public CompositionRootFixture {
protected:
    // A page of nothing under the route a test opens, so back always has somewhere to go.
    inline static const QString kBase = QStringLiteral("/screensBase");

    void SetUp() override
    {
        backend = std::make_unique<DevBackend>(shippedSeed());
        QApplication::setLayoutDirection(Qt::RightToLeft);
        CompositionRootFixture::SetUp();
        if (HasFatalFailure())
            return;
        const auto [access, refresh] = backend->signIn();
        const auto preferences = locator().get<AppPreferences>();
        preferences->setAccessToken(QString::fromStdString(access));
        preferences->setRefreshToken(QString::fromStdString(refresh));
        preferences->setLoggedIn();
        preferences->setFirstTimeInApp(false);
        locator().get<AccountStorage>()->signIn(QString::fromLatin1(devserver::test::seededPhone));
        // As the root does: a back arrow closes its page through the navigator.
        AppNavigator::installAsPageRouteCloser();
        navigator().pushNamed(kBase);
        settle();
    }

    void TearDown() override
    {
        settle();
        CompositionRootFixture::TearDown();
    }

    void adjustSettings(nlohmann::ordered_json& settings) override { backend->pointSettingsAt(settings); }

    std::vector<RouteRow> routeRows() const override
    {
        std::vector<RouteRow> rows = table.rows();
        rows.push_back({kBase, [](const RouteArguments&) -> PageBuilder {
                            return [](RouteScope&) {
                                auto* base = new QWidget;
                                base->setObjectName(QStringLiteral("screensBase"));
                                return base;
                            };
                        }});
        return rows;
    }

    // Until every request has its answer and what the answers started has run.
    void settle()
    {
        runPostedEvents();
        const auto checker = locator().get<ConnectionChecker>();
        const auto client = locator().get<ApiClient>();
        EXPECT_TRUE(eventually([&] { return networkIdle(*checker, *client); }, std::chrono::seconds(30)));
        runPostedEvents();
    }

public:
    QWidget* currentPage() { return navigator().currentContent(); }

protected:
    OverlayRoute* topOverlay() { return OverlayHost::of(&window()).top(); }

    std::unique_ptr<DevBackend> backend;
};

} // namespace zendor::test
