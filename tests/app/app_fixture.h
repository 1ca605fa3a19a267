/*
 * Gives navigation tests a small route table, pages that record what they were given, and a
 * fixture that connects them. A pushed route goes from the navigator to the router, whose table
 * row first reads the arguments and then returns a builder that makes the page from a RouteScope.
 * Tests read the outcome through currentPage. The navigator is built at its first use, so a test
 * can still change the locator before that.
 */
#pragma once

#include "core/app/deep_links/purchase_type.h"
#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/app/root/app_controller.h"
#include "core/base/developer_log.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/widget/route_scope.h"
#include "tests/test_support/await_task.h"
#include "tests/widget/widget_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <vector>

namespace zendor::test {

// A routed page's state holder, as the locator makes a new one per lookup.
class PageController : public Controller<int> {
public:
    PageController() : Controller<int>(0) {}
};

// A page that shows what its route read, so tests can see the arguments arrive.
struct ProbePage : QWidget {
    ProbePage(QString routeName, std::shared_ptr<PageController> holder = nullptr)
        : name(std::move(routeName)), controller(std::move(holder))
    {
        setObjectName(name);
        // A plain child widget paints no background of its own, and whatever lies beneath it would
        // show through.
        setAutoFillBackground(true);
    }
    QString name;
    // Shared ownership keeps the holder alive for at least as long as the page.
    std::shared_ptr<PageController> controller;
    // The four values below stay empty unless the route's row sets them, so a test can tell a
    // missing argument from false or 0.
    std::optional<bool> flag;
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<PurchaseType> purchaseType;
};

inline RouteRow plainRow(const QString& name)
{
    // The name is captured by value at both levels, because the row and its builder outlive the
    // reference passed in.
    return {name, [name](const RouteArguments&) { return [name](RouteScope&) { return new ProbePage(name); }; }};
}

// Rows shaped like the application's: a page with its own holder, a flag where none counts
// as false, an optional list, a list of typed items and the purchase result.
inline std::vector<RouteRow> probeTable()
{
    return {
        plainRow(QStringLiteral("/")),
        plainRow(QStringLiteral("/loginPage")),
        {QStringLiteral("/cartPage"),
         [](const RouteArguments&) {
             return [](RouteScope& scope) {
                 return new ProbePage(QStringLiteral("/cartPage"), scope.holder<PageController>());
             };
         }},
        {QStringLiteral("/myOnlineExamListPage"),
         [](const RouteArguments& args) {
             // Read now and captured as a plain value: the builder runs later and must not depend
             // on the args reference.
             const bool embedded = args.flagOrFalse();
             return [embedded](RouteScope&) {
                 auto* page = new ProbePage(QStringLiteral("/myOnlineExamListPage"));
                 page->flag = embedded;
                 return page;
             };
         }},
        {QStringLiteral("/packagesListPage"),
         [](const RouteArguments& args) {
             std::optional<qint64> courseId;
             std::optional<QString> title;
             // Without arguments there is no list to index, so both values stay empty. With a list
             // such as 7 and a title, id becomes 7 and title the text.
             if (!args.isNone()) {
                 courseId = args.at(0).optional<qint64>();
                 title = args.at(1).optional<QString>();
             }
             return [courseId, title](RouteScope&) {
                 auto* page = new ProbePage(QStringLiteral("/packagesListPage"));
                 page->id = courseId;
                 page->title = title;
                 return page;
             };
         }},
        {QStringLiteral("/commentPage"),
         [](const RouteArguments& args) {
             // Unlike the optional reads, this yields a plain number, so a comment page that gets
             // built has an id.
             const qint64 packageId = args.required<qint64>();
             return [packageId](RouteScope&) {
                 auto* page = new ProbePage(QStringLiteral("/commentPage"));
                 page->id = packageId;
                 return page;
             };
         }},
        {QStringLiteral("/purchaseResultPage"),
         [](const RouteArguments& args) {
             // Kept optional, where the exam list turns a missing flag into false: here an absent
             // result stays distinct from a failed purchase.
             const std::optional<bool> success = args.at(0).optional<bool>();
             const std::optional<PurchaseType> type = args.at(1).optional<PurchaseType>();
             return [success, type](RouteScope&) {
                 auto* page = new ProbePage(QStringLiteral("/purchaseResultPage"));
                 page->flag = success;
                 page->purchaseType = type;
                 return page;
             };
         }},
    };
}

// A window with a navigator over the probe table and a locator of the test's own, with the
// developer log in a temporary folder.
class NavigatorFixture : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The log is one object for the whole process, so each test points it at its own folder.
        DeveloperLog::instance().setFilePath(dir.filePath(QStringLiteral("developer.log")));
        locator.registerFactory<PageController>([](ServiceLocator&) { return std::make_shared<PageController>(); });
    }

    AppNavigator& navigator()
    {
        if (!navigator_) {
            // The router comes first, because the navigator's callback below goes through router_.
            // The callback captures this, not the router itself.
            router_ = std::make_unique<AppRouter>(probeTable(), locator, PageWrapper{});
            navigator_ = new AppNavigator([this](const RouteSettings& s) { return router_->generate(s); }, &window());
            // Without transitions a test need not wait for an animation before it looks at the
            // page.
            navigator_->setTransitionsEnabled(false);
            navigator_->setGeometry(window().rect());
            navigator_->show();
        }
        return *navigator_;
    }

    // Null when the content shown is not a ProbePage. The call builds the navigator if there is
    // none yet.
    ProbePage* currentPage() { return dynamic_cast<ProbePage*>(navigator().currentContent()); }

    QString developerLog() const
    {
        QFile file(dir.filePath(QStringLiteral("developer.log")));
        // A log that cannot be opened reads as empty, so a test expecting no entries also passes
        // when no file was written.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Each call uses the same file within the test's folder but a fresh random name, so parallel
    // or earlier runs do not share that name.
    std::shared_ptr<AppPreferences> openPreferences()
    {
        return test::awaitTask(AppPreferences::initPreferences(
            {dir.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    }

    QTemporaryDir dir;
    // Members are destroyed in reverse order, so router_ goes before the locator it was built
    // with.
    ServiceLocator locator;
    std::unique_ptr<AppRouter> router_;
    AppNavigator* navigator_ = nullptr;
};

} // namespace zendor::test
