// The purchased packages against the development backend in process: the seeded user's list,
// a course, a download, and the row marked on both pages.
#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/network/network_info.h"
#include "core/widget/app_util.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/route_scope.h"
#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/api/question_bank_module.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/purchased_packages/presentation/download_packages_page.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_page.h"
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/dev_backend.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/feature_services.h"
#include "tests/test_support/loopback_client_settings.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/widget/widget_fixture.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

// Runs the pages over an in-process backend and a real client, with only the clock, the token
// store and the folder supplied by the test. Members are destroyed in reverse order, so the
// declarations below must keep each object after those it depends on.
class PurchasedFlowTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The backend comes first: the access token, the certificate file, the address and the
        // port used below are all taken from the running instance.
        backend = std::make_unique<DevBackend>(shippedSeed());
        // Signing in here puts a token in the store the client shares, so the pages start out as
        // the seeded user.
        tokens->access = QString::fromStdString(backend->signIn().access);
        const QString ca = QString::fromStdString(backend->caFile());
        ApiClientSettings settings;
        settings.api.domain = backend->hostAndPort();
        // The client speaks to the backend's own host and port and is told to trust its
        // certificate authority, without which the TLS handshake would fail.
        settings.trustedCaFile = ca;
        settings.downloadFolder = folder.filePath(QStringLiteral("downloads"));
        // The connection probe also points at the backend's port, so the connection check doesn't
        // depend on the machine's real network.
        checker = std::make_unique<ConnectionChecker>(loopbackProbeSettings(backend->port()));
        networkInfo = std::make_unique<NetworkInfo>(*checker);
        // The question database in the test's folder, the rest as the question bank's module wires it.
        locator.registerInstance<AppDatabase>(
            std::make_shared<AppDatabase>(folder.filePath(QStringLiteral("Documents"))));
        wireFeatures(locator,
                     {.client = std::make_shared<ApiClient>(settings, tokens, [] {}),
                      .networkInfo = networkInfo.get(),
                      .appUtil = appUtil},
                     {question_bank::registerServices});
        local = locator.get<LocalDataSource>();
        window().setLayoutDirection(Qt::RightToLeft);
    }

    // The two routes the test walks through. Each page gets its controller from its own route
    // scope, and the second takes the chosen course from the route's arguments.
    std::vector<RouteRow> rows()
    {
        RouteRow list{routes::purchasedPackages, [this](const RouteArguments&) -> PageBuilder {
                          return [this](RouteScope& scope) {
                              return new PurchasedPackagesPage(scope.holder<PurchasedPackagesController>(), locator,
                                                               clock);
                          };
                      }};
        RouteRow download{routes::downloadPackages, [this](const RouteArguments& arguments) -> PageBuilder {
                              auto course = arguments.optional<PurchasedCoursePtr>();
                              return [this, course](RouteScope& scope) {
                                  return new DownloadPackagesPage(scope.holder<PurchasedPackagesController>(), course,
                                                                  locator, clock);
                              };
                          }};
        return {list, download};
    }

    // Collects the items that would be seen with the page shown; hidden ones are left out, so the
    // size of the list is the number of visible rows.
    static QList<PackageListItem*> rowsIn(QWidget* page)
    {
        QList<PackageListItem*> found;
        for (PackageListItem* item : page->findChildren<PackageListItem*>())
            if (item->isVisibleTo(page))
                found.append(item);
        return found;
    }

    // Declared first and so removed last, after the database and the downloads kept inside it are
    // released.
    QTemporaryDir folder;
    std::unique_ptr<DevBackend> backend;
    std::shared_ptr<InMemoryTokenStore> tokens = std::make_shared<InMemoryTokenStore>();
    ManualWidgetClock clock;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    // Made once the backend's port is known; they outlive what is wired over them.
    std::unique_ptr<ConnectionChecker> checker;
    std::unique_ptr<NetworkInfo> networkInfo;
    ServiceLocator locator;
    std::shared_ptr<LocalDataSource> local;
};

TEST_F(PurchasedFlowTest, ACourseOfTheListDownloadsItsPackageAndBothPagesShowIt)
{
    AppRouter router(rows(), locator, PageWrapper{});
    auto* navigator = new AppNavigator([&router](const RouteSettings& s) { return router.generate(s); }, &window());
    navigator->setTransitionsEnabled(false);
    navigator->setGeometry(window().rect());
    navigator->show();
    navigator->pushNamed(routes::purchasedPackages);
    // The list stays underneath when the download page is pushed, so this pointer is still good
    // for the check at the end.
    QWidget* listPage = navigator->currentContent();
    // A longer limit than a scripted answer needs, as the list passes through the whole client and
    // backend. The seeded user owns two courses.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsIn(listPage).size() == 2; }, 10000));
    EXPECT_EQ(rowsIn(listPage).first()->accessibleName(), QStringLiteral("ریاضی فیزیک-ریاضیات"));

    rowsIn(listPage).first()->tap();
    // The tap leads to a new route, so the test waits until the current content is the download
    // page before casting it.
    ASSERT_TRUE(
        eventually([&] { return qobject_cast<DownloadPackagesPage*>(navigator->currentContent()) != nullptr; }));
    auto* downloadPage = qobject_cast<DownloadPackagesPage*>(navigator->currentContent());
    ASSERT_EQ(downloadPage->packageCount(), 2);
    auto* first = qobject_cast<PackageListItem*>(downloadPage->row(0));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isPurchased());
    first->tap();
    ASSERT_TRUE(eventually([&] { return OverlayHost::of(&window()).top() != nullptr; }));
    QAbstractButton* download = nullptr;
    // The label ends in a space and is compared exactly, as the text or as the accessible name.
    for (QAbstractButton* button : OverlayHost::of(&window()).top()->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("دانلود بسته ") ||
            button->accessibleName() == QStringLiteral("دانلود بسته "))
            download = button;
    ASSERT_TRUE(download);
    download->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The row is looked up anew on each poll, since the page may rebuild its rows once the
            // package is installed; a null row just means not yet.
            auto* row = qobject_cast<PackageListItem*>(downloadPage->row(0));
            return row && row->isPurchased();
        },
        10000));
    // Asks the database as well, because the mark on the row alone would not prove that package
    // 501 was stored.
    EXPECT_TRUE(awaitTask(local->isPackageDownloaded(501)));
    // The neighbouring package of the same course must stay unmarked.
    EXPECT_FALSE(qobject_cast<PackageListItem*>(downloadPage->row(1))->isPurchased());

    // Reaches the list page's own controller through its route scope. Its first package already
    // carries the flag without a reload, because the course travelled between the pages as a
    // shared pointer.
    auto* listController = RouteScope::of(listPage)->holder<PurchasedPackagesController>().get();
    EXPECT_TRUE((*listController->pagingController().itemAt(0)->quizPackages)[0]->downloaded)
        << "the list holds the same package objects";
    // The navigator calls back into the router, a local of this test, so it has to go first.
    delete navigator;
}

} // namespace
} // namespace zendor::test
