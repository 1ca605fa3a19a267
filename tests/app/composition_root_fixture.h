#pragma once

// The real composition root: every registration of the application and every row of its
// route table, built the way the running application builds them.
#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/app/register_dependencies.h"
#include "core/base/app_settings.h"
#include "core/base/service_locator.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/installed_test_settings.h"
#include "tests/widget/widget_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace zendor::test {

class CompositionRootFixture : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(installTestSettings(QDir(dir.path()), [this](auto& s) {
            isolate(s);
            adjustSettings(s);
        }));
        AppSettings::install(AppSettings::load(AppSettings::defaultPath()));
        // Pages look some services up in the process locator, as in the application.
        ASSERT_TRUE(locator().registeredTypeNames().empty());
        awaitTask(configureDependencies(locator()));
    }
    void TearDown() override
    {
        delete navigator_;
        locator().clear();
        uninstallTestSettings();
    }

    // The question database and the stored tokens are this test's own: the user's Documents
    // folder and the application's credential entries (the end-to-end test's) stay untouched.
    void isolate(nlohmann::ordered_json& settings) const
    {
        QDir(dir.path()).mkpath(QStringLiteral("Documents"));
        settings["storage"]["documentsFolder"] = dir.filePath(QStringLiteral("Documents")).toStdString();
        settings["storage"]["credentialService"] = "ZendorTest-" + QFileInfo(dir.path()).fileName().toStdString();
    }

    virtual void adjustSettings(nlohmann::ordered_json&) {}
    // The rows the navigator knows: the application's own, and any a test adds.
    virtual std::vector<RouteRow> routeRows() const { return table.rows(); }

    static ServiceLocator& locator() { return ServiceLocator::instance(); }

    AppNavigator& navigator()
    {
        if (!navigator_) {
            router_ = std::make_unique<AppRouter>(routeRows(), locator(), PageWrapper{});
            navigator_ = new AppNavigator([this](const RouteSettings& s) { return router_->generate(s); }, &window());
            navigator_->setTransitionsEnabled(false);
            navigator_->setGeometry(window().rect());
            navigator_->show();
        }
        return *navigator_;
    }

    AppRouter& router()
    {
        navigator();
        return *router_;
    }

    QTemporaryDir dir;
    RouteTable table = appRouteTable();
    std::unique_ptr<AppRouter> router_;
    AppNavigator* navigator_ = nullptr;
};

} // namespace zendor::test
