// The purchased-packages list over a loopback server and a real question database: paging,
// searching, bad answers and the downloaded marks.
#include "core/network/app_exception.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/retry_button.h"
#include "tests/purchased_packages/purchased_packages_fixture.h"
#include "tests/test_support/await_task.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;
using namespace purchased_packages_event;
using namespace purchased_packages_state;

// A course without a category and a category without an id both come out as -1, and a controller
// that holds no list gives an empty vector, so a comparison with the expected ids fails instead of
// dereferencing null.
std::vector<qint64> courseIds(PurchasedPackagesController& holder)
{
    std::vector<qint64> ids;
    if (holder.pagingController().itemList())
        for (const PurchasedCoursePtr& course : *holder.pagingController().itemList())
            ids.push_back(course->category ? course->category->id.value_or(-1) : -1);
    return ids;
}

// isVisibleTo(root) tells whether the widget would be seen if root itself were shown. Widgets that
// exist but are hidden, or sit in a hidden parent below root, don't count.
template <class W>
bool showsVisible(QWidget* root)
{
    for (W* widget : root->findChildren<W*>())
        if (widget->isVisibleTo(root))
            return true;
    return false;
}

// The label's whole text has to match; a label that merely contains the text is not enough.
bool showsText(QWidget* root, const QString& text)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root) && label->text() == text)
            return true;
    return false;
}

using PurchasedPackagesListTest = PurchasedPackagesFixture;

// A short page ends the list whatever the pagination says: 19 entries complete it even on page 1
// of 3. A full page of 20 goes on to key 2 unless the pagination names it as the last page, and
// missing pagination counts as more to come.
TEST_F(PurchasedPackagesListTest, TheEntryCountAndPaginationDecideTheLastPage)
{
    const struct {
        const char* name;
        ScriptedAnswer answer;
        PagingStatus status;
        std::optional<int> nextKey;
    } cases[] = {
        {"19 entries", coursesPage(1, 19, 1, 3), PagingStatus::completed, std::nullopt},
        {"20 entries on page 1 of 3", coursesPage(1, 20, 1, 3), PagingStatus::ongoing, 2},
        {"20 entries without pagination", coursesPage(1, 20), PagingStatus::ongoing, 2},
        {"20 entries on page 3 of 3", coursesPage(1, 20, 3, 3), PagingStatus::completed, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(kListPath, c.answer);
        // Each case gets its own controller, so the status and next key left by the previous case
        // can't leak into this one.
        auto holder = makeController();
        holder->add(getPackages{1, std::nullopt, false});
        ASSERT_TRUE(eventually([&] { return holder->state().is<onResponse>(); }));
        EXPECT_EQ(holder->pagingController().status(), c.status);
        EXPECT_EQ(holder->pagingController().nextPageKey(), c.nextKey);
    }
}

// The test clock is moved by hand, so the pause of 1000 ms is checked at its edge: nothing is sent
// after 999 ms, and one request goes out with the last millisecond.
TEST_F(PurchasedPackagesListTest, TheSearchFieldSendsItsTrimmedLatinQueryOnceTypingPauses)
{
    server.answer(kListPath, coursesPage(1, 3, 1, 1));
    PurchasedPackagesPage* page = showListPage();
    ASSERT_TRUE(eventually([&] { return controller->state().is<onResponse>(); }));
    // The state turns to onResponse with the first answer, so a doubled request could still be
    // under way. Settling and waiting for the answers lets it show up before the pages are
    // compared.
    settle();
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(pagesAsked(), std::vector<int>{1}) << "the list's own request for page 1 is not sent again";
    EXPECT_FALSE(server.requests(kListPath).first().query.hasQueryItem(QStringLiteral("search")));

    // Surrounding spaces are cut, an empty field sends no search parameter at all, and Persian
    // digits go out as Latin ones, so "۱۲" is sent as "12". The empty case follows one that filled
    // the field, so it really changes the text.
    const struct {
        QString typed;
        std::optional<QString> sent;
    } cases[] = {{QStringLiteral("  x "), QStringLiteral("x")},
                 {QString(), std::nullopt},
                 {QStringLiteral("۱۲"), QStringLiteral("12")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The server's count keeps growing over the cases, so each case measures against its own
        // starting value.
        const int before = server.requestCount(kListPath);
        page->searchField()->setText(c.typed);
        clock.advance(999ms);
        settle();
        ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
        EXPECT_EQ(server.requestCount(kListPath), before);
        clock.advance(1ms);
        // The state is still onResponse from the previous load, so waiting for it alone would end
        // at once. The higher count proves that the new request has arrived.
        ASSERT_TRUE(eventually(
            [&] { return controller->state().is<onResponse>() && server.requestCount(kListPath) > before; }));
        settle();
        ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
        // Checked once more after settling, so that a second request sent shortly after the first
        // would be caught.
        ASSERT_EQ(server.requestCount(kListPath), before + 1);
        const QUrlQuery query = server.requests(kListPath).last().query;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
        EXPECT_EQ(query.hasQueryItem(QStringLiteral("search")), c.sent.has_value());
        // queryItemValue gives an empty string for a missing parameter, which equals the empty
        // QString expected where nothing is sent; the check above tells a missing parameter from
        // an empty one.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("search")), c.sent.value_or(QString()));
    }
}

TEST_F(PurchasedPackagesListTest, ASearchDuringASlowFirstPageShowsOnlyItsOwnRows)
{
    // The answer depends on the request: a search gets courses 900 and 901 at once, while the
    // plain first page gets courses 1 to 20 after 300 ms and so arrives behind the search that
    // replaced it.
    server.answerWith(kListPath, [](const RecordedRequest& request) {
        if (request.query.hasQueryItem(QStringLiteral("search")))
            return coursesPage(900, 2, 1, 1);
        return coursesPage(1, 20, 1, 2).after(300ms);
    });
    auto holder = makeController();
    holder->add(getPackages{1, std::nullopt, false});
    // The search may only start once the first request has reached the server; otherwise there
    // might be no load in flight for it to overtake.
    ASSERT_TRUE(server.waitForRequests(kListPath, 1));
    holder->add(getPackages{1, QStringLiteral("ادب"), true});
    ASSERT_TRUE(eventually([&] { return server.requestCount(kListPath) == 2 && holder->state().is<onResponse>(); }));
    // The slow first page has its answer too, which must change nothing.
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    // Lets the controller handle the late answer before the ids are read; without this the test
    // could pass merely because the answer had not been processed.
    settle();
    EXPECT_EQ(courseIds(*holder), (std::vector<qint64>{900, 901}));
}

// The toggle replaces the state while the first answer is still 300 ms away, so the state no
// longer shows that a load is running. A second getPackages must be held back all the same.
TEST_F(PurchasedPackagesListTest, ASearchBarToggleDuringALoadLetsNoSecondRequestIn)
{
    server.answer(kListPath, coursesPage(1, 3, 1, 1).after(300ms));
    auto holder = makeController();
    holder->add(getPackages{1, std::nullopt, false});
    ASSERT_TRUE(server.waitForRequests(kListPath, 1));
    holder->add(toggleSearchBar{true});
    settle();
    EXPECT_TRUE(holder->state().is<toggleSearchBarState>());
    holder->add(getPackages{1, std::nullopt, false});
    ASSERT_TRUE(eventually([&] { return holder->state().is<onResponse>(); }));
    settle();
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    // One page asked for and three rows listed: a second request would add another 1 here, and an
    // answer appended twice would repeat the ids below.
    EXPECT_EQ(pagesAsked(), std::vector<int>{1});
    EXPECT_EQ(courseIds(*holder), (std::vector<qint64>{1, 2, 3}));
}

TEST_F(PurchasedPackagesListTest, BadAnswersShowTheRetryViewWithNothingListed)
{
    // Each body starts as a valid answer of two courses and is damaged in one place, so the
    // failure can only come from that place. The first two damage the second course, which also
    // shows that the sound course before it is not listed on its own.
    Json noList = Json::parse(coursesPage(1, 2, 1, 1).body.toStdString());
    noList["data"][1].erase("quiz_packages");
    Json noId = Json::parse(coursesPage(1, 2, 1, 1).body.toStdString());
    noId["data"][1]["quiz_packages"][0].erase("id");
    Json badCount = Json::parse(coursesPage(1, 2, 1, 1).body.toStdString());
    badCount["data"][0]["quiz_packages"][0]["quiz_count"] = "x";
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"an entry without quiz_packages", QByteArray::fromStdString(noList.dump())},
        {"a package without an id", QByteArray::fromStdString(noId.dump())},
        {"a quiz_count that is text", QByteArray::fromStdString(badCount.dump())},
        {"data null", R"({"data": null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(kListPath, ScriptedAnswer::json(200, c.body));
        PurchasedPackagesPage* page = showListPage();
        ASSERT_TRUE(eventually([&] { return controller->state().is<onError>(); }));
        settle();
        EXPECT_EQ(controller->pagingController().itemCount(), 0);
        EXPECT_TRUE(showsVisible<RetryButton>(page->list()));
        // The page goes at the end of its case, after the last look into its list, so the next
        // case starts with a new page.
        delete page;
    }
}

TEST_F(PurchasedPackagesListTest, OfflineFailsWithNoInternetAndRetryLoadsOnceBack)
{
    goOffline();
    PurchasedPackagesPage* page = showListPage();
    ASSERT_TRUE(eventually([&] { return controller->state().is<onError>(); }));
    const auto* failed = controller->state().as<onError>();
    // The cast gives null for an exception of another type, so the assertion below has to come
    // before reason() is read.
    const auto* network = dynamic_cast<const AppNetworkException*>(failed->error.error().get());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->reason(), AppNetworkExceptionReason::noInternet);
    // The failure is found without a request: nothing reaches the server while offline.
    EXPECT_EQ(server.requestCount(kListPath), 0);
    settle();
    RetryButton* retry = page->list()->findChild<RetryButton*>();
    ASSERT_TRUE(retry && retry->isVisibleTo(page));

    goOnline();
    // The answer has to be in place before the click, because the click starts the load.
    server.answer(kListPath, coursesPage(1, 2, 1, 1));
    retry->click();
    ASSERT_TRUE(eventually([&] { return controller->state().is<onResponse>(); }));
    EXPECT_EQ(courseIds(*controller), (std::vector<qint64>{1, 2}));
}

// An empty data array is a successful answer: the state is onResponse and the list shows its
// message, not the retry view.
TEST_F(PurchasedPackagesListTest, AnEmptyListSaysSo)
{
    server.answer(kListPath, ScriptedAnswer::json(200, R"({"data": []})"));
    PurchasedPackagesPage* page = showListPage();
    ASSERT_TRUE(eventually([&] { return controller->state().is<onResponse>(); }));
    settle();
    EXPECT_TRUE(showsText(page->list(), QStringLiteral("محتوایی برای نمایش موجود نیست")));
}

TEST_F(PurchasedPackagesListTest, PackagesAreMarkedDownloadedFromTheLocalDatabase)
{
    // Package 10 is really downloaded and stored first, so the mark comes from the database and
    // not from a value set by the test.
    server.answer(path(10), ScriptedAnswer::json(200, packageBody(10, 1, 2)));
    awaitTask(service->downloadAndStorePackage(package(10), {}));
    Json body{{"data", {courseEntry(1, 10, 2)}}};
    server.answer(kListPath, ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump())));

    // A new controller loads the list on each call, so the marks are worked out again from the
    // database. Inside the lambda the wait uses EXPECT_TRUE, because ASSERT_TRUE returns without a
    // value and can't stand in a function that returns one.
    const auto flags = [this] {
        auto holder = makeController();
        holder->add(getPackages{1, std::nullopt, false});
        EXPECT_TRUE(eventually([&] { return holder->state().is<onResponse>(); }));
        std::vector<bool> downloaded;
        for (const PurchasedPackagePtr& package : *holder->pagingController().itemAt(0)->quizPackages)
            downloaded.push_back(package->downloaded);
        return downloaded;
    };
    EXPECT_EQ(flags(), (std::vector<bool>{true, false}));
    // Only the local copy is deleted and the server's answer stays the same, so the change from
    // true to false can come from nothing but the database.
    awaitTask(local->deletePackageLocally(10));
    EXPECT_EQ(flags(), (std::vector<bool>{false, false}));
}

// The list that opened the file first is served by the fresh one; the loss is reported for the
// shell to tell, not said by this page.
TEST_F(PurchasedPackagesListTest, AnUnreadableDatabaseIsReportedOnceKeptAsideAndDownloadsWorkAgain)
{
    // The folder and the damaged file have to exist before the page loads, since marking the
    // packages is what opens the database.
    const QString documents = folder.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    {
        // The block closes the file, and so writes its contents out, before the database opens it.
        QFile file(documents + QStringLiteral("/db.sqlite"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database at all");
    }
    server.answer(kListPath,
                  ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", {courseEntry(1, 10)}}}.dump())));
    showListPage();
    ASSERT_TRUE(eventually([&] { return controller->state().is<onResponse>(); }));
    EXPECT_EQ(courseIds(*controller), (std::vector<qint64>{1}));
    EXPECT_EQ(QDir(documents).entryList({QStringLiteral("db.sqlite.broken-*")}, QDir::Files).size(), 1);
    const std::vector<SetAsideNotice> told{{kDownloadedPackagesTitle, kDownloadedPackagesSetAsideMessage}};
    EXPECT_EQ(setAside->take(), told);
    settle();
    EXPECT_TRUE(snackBars.isEmpty()) << snackBars.join(u'|').toStdString();

    // The fresh database must take writes as well as reads: the download is stored in it and found
    // again.
    server.answer(path(10), ScriptedAnswer::json(200, packageBody(10, 1, 2)));
    awaitTask(service->downloadAndStorePackage(package(10), {}));
    EXPECT_TRUE(awaitTask(local->isPackageDownloaded(10)));
}

TEST_F(PurchasedPackagesListTest, CoursesAreTitledByTheirPathFromTheRoot)
{
    // One course with id 7. Its row is named by the parent's title, a hyphen and its own title.
    server.answer(kListPath, coursesPage(7, 1, 1, 1));
    PurchasedPackagesPage* page = showListPage();
    // Waits for the row itself, because first() must not be called on an empty list.
    ASSERT_TRUE(eventually([&] { return !page->list()->scrollArea()->findChildren<PackageListItem*>().isEmpty(); }));
    PackageListItem* row = page->list()->scrollArea()->findChildren<PackageListItem*>().first();
    EXPECT_EQ(row->accessibleName(), QStringLiteral("پایه دهم-درس 7"));
}

} // namespace
} // namespace zendor::test
