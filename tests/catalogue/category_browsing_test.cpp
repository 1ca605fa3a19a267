/*
 * Drives the field list and course list screens, and the controllers behind them, against a
 * scripted server, then checks the requests sent and the rows, titles and messages that come back.
 * A test first scripts the answers for a path, then either takes a bare controller from the
 * locator or pushes a route through browse() and reads the page on top of the navigator. Results
 * arrive through the event loop, so checks wait with eventually() or waitForRequests() before they
 * read counts or rows. The typing delay of the search field runs on the fixture's clock, which a
 * test moves on by hand.
 */
#include "core/app/navigation/route_table.h"
#include "core/widget/icon_button.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/retry_button.h"
#include "core/widget/skeleton_list.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/text_label.h"
#include "features/catalogue/api/catalogue_module.h"
#include "features/catalogue/api/categories_module.h"
#include "features/catalogue/api/routes.h"
#include "features/catalogue/presentation/category_pages.h"
#include "features/catalogue/presentation/category_texts.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QScrollArea>
#include <QScrollBar>

namespace zendor::test {
using namespace zendor::catalogue;
namespace {

// The list of fields. The same path with an id behind it gives the courses of that field, see
// coursesPath().
const QString kFieldsPath = QStringLiteral("/api/v1/quiz/category/list");
const QString kSuggestedPath = QStringLiteral("/api/v1/quiz/suggested-field");

// The courses path of one field: id 102 gives /api/v1/quiz/category/list/102. The server counts
// its requests apart from those for the bare list.
QString coursesPath(qint64 id)
{
    return kFieldsPath + QLatin1Char('/') + QString::number(id);
}

// A row whose title carries its id, so id 7 is "رشته 7". Checks can tell rows apart by id or title
// while they share one parent.
Json fieldRow(int id, const std::string& parent = "علوم تجربی")
{
    return Json{{"id", id}, {"title", "رشته " + std::to_string(id)}, {"parent", parent}};
}

// Wraps rows in the "data" envelope. Null metadata leaves the key out of the body altogether
// rather than writing it as null, which is what the case without metadata needs.
ScriptedAnswer answerOf(Json rows, Json metadata = nullptr)
{
    Json body{{"data", std::move(rows)}};
    if (!metadata.is_null())
        body["metadata"] = std::move(metadata);
    return ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump()));
}

// The total of 99 matches no number of rows used here. A test that reads the count on the page
// passes a total of its own.
Json pagination(int current, int last, int total = 99)
{
    return Json{{"pagination", {{"total", total}, {"current_page", current}, {"last_page", last}}}};
}

// Rows first..first+count-1.
ScriptedAnswer fieldsPage(int first, int count, Json metadata = nullptr)
{
    // Starts as an explicit array, so that a count of 0 still gives an empty list and not null.
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back(fieldRow(id));
    return answerOf(std::move(rows), std::move(metadata));
}

// Gives the tests the real catalogue services over the scripted server, plus helpers that open
// pages, read their rows and type into their search fields.
class CategoryBrowsingTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        // Comes after the base SetUp, since it registers the catalogue in the locator that the
        // fixture provides.
        wireFeatures(locator, coreServices(), {catalogue::registerServices});
    }

    // The table test calls this once per case and expects a list that starts again from page one,
    // so tests ask for a new holder instead of sharing one.
    std::shared_ptr<CategoryController> makeController() { return locator.get<CategoryController>(); }

    // A holder over the fixture's gate as it is now (the locator's keeps the first one).
    std::shared_ptr<CategoryController> makeControllerOverCurrentGate()
    {
        // Kept in a member so that this locator lives on after the return, beside the controller
        // taken from it. A later call replaces it.
        currentGateServices = wiredLocator({catalogue::registerServices});
        return currentGateServices->get<CategoryController>();
    }

    // The real category rows, and a recording row for the package list.
    AppNavigator& browse()
    {
        RouteTable table;
        catalogue::addCategoryRoutes(table);
        std::vector<RouteRow> rows = table.rows();
        // Stands in for the package list with an empty widget: a tap on a course can be checked by
        // the route's name and arguments alone, with no package requests.
        rows.push_back(RouteRow{routes::packagesList, [](const RouteArguments&) -> PageBuilder {
                                    return [](RouteScope&) { return new QWidget; };
                                }});
        AppNavigator& shown = navigatorWith(std::move(rows));
        window->setLayoutDirection(Qt::RightToLeft);
        return shown;
    }

    // Null when the page on top is of another type, so a test that follows a tap checks the
    // pointer before using it.
    template <class Page>
    Page* top()
    {
        return qobject_cast<Page*>(navigator->currentContent());
    }

    // Searches inside the scroll area only, so that rows drawn elsewhere in the list widget, such
    // as placeholders, are not counted.
    static QList<PackageListItem*> rowsOf(const CategoryListPage* page)
    {
        return page->list()->scrollArea()->findChildren<PackageListItem*>();
    }

    // Takes the first label with text in each row and stops there, because a row may hold further
    // labels. A row without any text adds nothing, so the result can be shorter than rowsOf().
    static QStringList titlesOf(const CategoryListPage* page)
    {
        QStringList titles;
        for (PackageListItem* row : rowsOf(page))
            for (TextLabel* label : row->findChildren<TextLabel*>())
                if (!label->text().isEmpty()) {
                    titles << label->text();
                    break;
                }
        return titles;
    }

    QStringList searchesAsked(const QString& path) const
    {
        QStringList searches;
        for (const RecordedRequest& request : server.requests(path))
            searches << (request.query.hasQueryItem(QStringLiteral("search"))
                             ? request.query.queryItemValue(QStringLiteral("search"))
                             : QStringLiteral("<none>"));
        return searches;
    }

    // States reach the page once the event loop runs.
    static void toggleSearch(CategoryListPage* page, bool shown)
    {
        // A click flips the field, so shown has to be the opposite of its present state. A failed
        // wait ends only this helper, though it still marks the test as failed.
        page->searchButton()->click();
        ASSERT_TRUE(eventually([&] { return page->searchField()->isVisible() == shown; }));
    }

    // Replaces the whole text, then moves the clock on by a second so that the delay after typing
    // runs out and the search is sent without real waiting.
    void typeSearch(PagedListSearchField* field, const QString& text)
    {
        field->setText(text);
        clock.advance(std::chrono::milliseconds(1000));
    }

    QString snackBarMessage() { return SnackBarHost::of(window.get(), clock).currentMessage(); }

    WiredLocator currentGateServices;
};

TEST_F(CategoryBrowsingTest, ThePageSizeAndPaginationDecideWhetherPageTwoIsAsked)
{
    // A page is full at 20 rows. With 19 the list ends even though the pagination promises five
    // pages; with 20 it ends only where current and last page agree, as in 3 of 3. Missing or
    // empty pagination says nothing about an end, so a full page lets the list go on.
    const struct {
        const char* name;
        ScriptedAnswer answer;
        bool asksPageTwo;
    } cases[] = {
        {"19 rows", fieldsPage(1, 19, pagination(1, 5)), false},
        {"20 on the last page", fieldsPage(1, 20, pagination(3, 3)), false},
        {"20 without metadata", fieldsPage(1, 20), true},
        {"20 with an empty pagination", fieldsPage(1, 20, Json{{"pagination", Json::object()}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(kFieldsPath, c.answer);
        // The server keeps its requests across the cases, so each case looks only at those after
        // this mark.
        const int before = server.requestCount(kFieldsPath);
        auto holder = makeController();
        holder->getCategories();
        ASSERT_TRUE(eventually([&] { return holder->state().is<category_state::onResponse>(); }));
        holder->pagingController().requestNextPage();
        // Lets a posted request start first. Without this the wait below could pass at once on the
        // state that page one left behind.
        runPostedEvents();
        ASSERT_TRUE(
            eventually([&] { return !holder->state().is<category_state::loading>() && everyRequestAnswered(); }));
        const QList<RecordedRequest> asked = server.requests(kFieldsPath).mid(before);
        ASSERT_EQ(asked.size(), c.asksPageTwo ? 2 : 1);
        if (c.asksPageTwo) {
            EXPECT_EQ(asked.last().query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
        }
        // Page two is answered with the same 20 rows and no last page, so the list stays open
        // after it too.
        EXPECT_EQ(holder->pagingController().status(), c.asksPageTwo ? PagingStatus::ongoing : PagingStatus::completed);
    }
}

TEST_F(CategoryBrowsingTest, ASearchAskedDuringALoadRunsWhenItEnds)
{
    // Only the unfiltered page is slow. The search is answered at once with rows 900 and 901,
    // which cannot be mistaken for rows 1 to 20.
    server.answerWith(kFieldsPath, [](const RecordedRequest& request) {
        if (request.query.hasQueryItem(QStringLiteral("search")))
            return fieldsPage(900, 2, pagination(1, 1, 2));
        return fieldsPage(1, 20, pagination(1, 3)).after(std::chrono::milliseconds(300));
    });
    auto holder = makeController();
    holder->getCategories();
    // The first load has to be on its way before the search is asked, or there would be no running
    // load for it to meet.
    ASSERT_TRUE(server.waitForRequests(kFieldsPath, 1));
    holder->getCategories({.refresh = true, .query = QStringLiteral("زیست")});
    // Two rows can only come from the search, since the first load brings 20.
    ASSERT_TRUE(eventually(
        [&] { return server.requestCount(kFieldsPath) == 2 && holder->pagingController().itemCount() == 2; }));
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(holder->pagingController().itemAt(0).id, 900);
    // The first load is still sent without a search, and the search follows once, neither lost nor
    // doubled.
    EXPECT_EQ(searchesAsked(kFieldsPath), (QStringList{QStringLiteral("<none>"), QStringLiteral("زیست")}));
}

TEST_F(CategoryBrowsingTest, AFailedLaterPageRetriedIsAppendedOnce)
{
    // Page one, a failure for page two, then page two itself with rows 21 to 40.
    server.answerSequence(kFieldsPath, {fieldsPage(1, 20, pagination(1, 3)), ScriptedAnswer::json(500, "{}"),
                                        fieldsPage(21, 20, pagination(2, 3))});
    auto holder = makeController();
    PagingController<CategoryListDataEntity>& paging = holder->pagingController();
    holder->getCategories();
    ASSERT_TRUE(eventually([&] { return paging.itemCount() == 20; }));
    paging.requestNextPage();
    ASSERT_TRUE(eventually([&] { return paging.status() == PagingStatus::subsequentPageError; }));
    EXPECT_TRUE(holder->state().is<category_state::onError>());
    // The failed page stays the current one, so the retry asks for page 2 again and skips nothing.
    EXPECT_EQ(holder->currentPage(), 2);
    paging.retryLastFailedRequest();
    ASSERT_TRUE(eventually([&] { return paging.itemCount() == 40; }));
    // Page 2 is in the list by now. Asking for it once more must not append its rows a second
    // time, so the count stays 40 and the last row, at index 39, keeps id 40.
    holder->getCategories({.page = 2});
    runPostedEvents();
    ASSERT_TRUE(eventually([&] { return !holder->state().is<category_state::loading>() && everyRequestAnswered(); }));
    EXPECT_EQ(paging.itemCount(), 40);
    EXPECT_EQ(paging.itemAt(39).id, 40);
}

// Older Persian layouts and Arabic ones type the Arabic yeh and kaf; the server's texts have
// the Persian letters.
TEST_F(CategoryBrowsingTest, TheSearchFieldSendsLatinDigitsPersianLettersAndBlanksReloadEverything)
{
    server.answer(kFieldsPath, fieldsPage(1, 3, pagination(1, 1, 3)));
    AppNavigator& shown = browse();
    shown.pushNamed(routes::category);
    auto* page = top<CategoryPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(server.waitForRequests(kFieldsPath, 1));
    toggleSearch(page, true);
    // The blanks around the number are cut and the Persian digits become Latin ones: the server is
    // asked for "123".
    typeSearch(page->searchField(), QStringLiteral(" ۱۲۳ "));
    ASSERT_TRUE(server.waitForRequests(kFieldsPath, 2));
    typeSearch(page->searchField(), QStringLiteral("ژنتيك رياضى"));
    ASSERT_TRUE(server.waitForRequests(kFieldsPath, 3));
    // Blanks alone count as no search. The request goes out without the key, not with an empty
    // value, and starts from page 1.
    typeSearch(page->searchField(), QStringLiteral("   "));
    ASSERT_TRUE(server.waitForRequests(kFieldsPath, 4));
    EXPECT_EQ(searchesAsked(kFieldsPath), (QStringList{QStringLiteral("<none>"), QStringLiteral("123"),
                                                       QStringLiteral("ژنتیک ریاضی"), QStringLiteral("<none>")}));
    EXPECT_EQ(server.requests(kFieldsPath).last().query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
}

TEST_F(CategoryBrowsingTest, TheHiddenFieldStillFiltersLaterPages)
{
    server.answerWith(kFieldsPath, [](const RecordedRequest& request) {
        const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
        // Ids follow the page number, 100 to 119 for page 1 and 200 to 219 for page 2. The total
        // is 60 on each page.
        return fieldsPage(page * 100, 20, pagination(page, 3, 60));
    });
    AppNavigator& shown = browse();
    shown.pushNamed(routes::category);
    auto* page = top<CategoryPage>();
    ASSERT_TRUE(eventually([&] { return page->controller().pagingController().itemCount() == 20; }));
    toggleSearch(page, true);
    typeSearch(page->searchField(), QStringLiteral("زیست"));
    ASSERT_TRUE(server.waitForRequests(kFieldsPath, 2));
    ASSERT_TRUE(eventually([&] { return page->controller().pagingController().itemCount() == 20; }));
    // Closing the field only hides it. Its text stays, and so does the filter on the pages asked
    // for later.
    toggleSearch(page, false);
    EXPECT_EQ(page->searchField()->text(), QStringLiteral("زیست"));
    // Scrolling to the end is what makes the list ask for its next page.
    page->list()->scrollArea()->verticalScrollBar()->setValue(
        page->list()->scrollArea()->verticalScrollBar()->maximum());
    ASSERT_TRUE(server.waitForRequests(kFieldsPath, 3));
    const RecordedRequest third = server.requests(kFieldsPath).at(2);
    EXPECT_EQ(third.query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(third.query.queryItemValue(QStringLiteral("search")), QStringLiteral("زیست"));
    // The count comes from the pagination's total of 60, not from the number of rows loaded so
    // far.
    EXPECT_EQ(page->count()->text(), QStringLiteral("60") + category_texts::fieldsSuffix);
}

TEST_F(CategoryBrowsingTest, AFieldRowOpensItsOwnCoursesUnderItsJoinedTitle)
{
    // Two fields of one title under different roots.
    server.answer(kFieldsPath, answerOf(Json::array({Json{{"id", 102}, {"title", "شیمی"}, {"parent", "ریاضی فیزیک"}},
                                                     Json{{"id", 201}, {"title", "شیمی"}, {"parent", "علوم تجربی"}},
                                                     Json{{"id", 5}, {"title", "هنر"}, {"parent", nullptr}},
                                                     Json{{"id", 6}, {"title", nullptr}, {"parent", "کنکور"}}}),
                                        pagination(1, 1, 4)));
    server.answer(
        coursesPath(102),
        answerOf(Json::array({Json{{"id", 1021}, {"title", "شیمی معدنی"}, {"parent", "شیمی"}}}), pagination(1, 1, 1)));
    server.answer(coursesPath(201), answerOf(Json::array({Json{{"id", 2011}, {"title", "شیمی آلی"}, {"parent", "شیمی"}},
                                                          Json{{"id", 2012}, {"title", nullptr}, {"parent", "شیمی"}}}),
                                             pagination(1, 1, 2)));
    AppNavigator& shown = browse();
    shown.pushNamed(routes::category);
    auto* fields = top<CategoryPage>();
    ASSERT_TRUE(eventually([&] { return rowsOf(fields).size() == 4; }));
    // The parent stands before the title, joined by " - ". Where one of them is null the other
    // stands alone, without a dash: id 5 shows only its title and id 6 only its parent.
    EXPECT_EQ(titlesOf(fields), (QStringList{QStringLiteral("ریاضی فیزیک - شیمی"), QStringLiteral("علوم تجربی - شیمی"),
                                             QStringLiteral("هنر"), QStringLiteral("کنکور")}));

    // Row 1 is id 201. Row 0 has the same title, so the id check below proves that the tap goes by
    // id and not by title.
    rowsOf(fields).at(1)->tap();
    auto* second = top<CoursePage>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->categoryId(), 201);
    EXPECT_EQ(shown.currentRoute()->name, routes::course);
    ASSERT_TRUE(eventually([&] { return rowsOf(second).size() == 2; }));
    EXPECT_EQ(titlesOf(second).first(), QStringLiteral("شیمی آلی"));
    // The first label found in the page is its heading, which repeats the joined title of the
    // tapped row.
    EXPECT_EQ(second->findChild<TextLabel*>()->text(), QStringLiteral("علوم تجربی - شیمی"));
    EXPECT_EQ(second->count(), nullptr);

    // Each course page has its own holder and list; the left one's goes with its route.
    const QPointer<QObject> secondHolder(&second->controller());
    shown.popPage();
    rowsOf(fields).at(0)->tap();
    auto* first = top<CoursePage>();
    ASSERT_TRUE(eventually([&] { return rowsOf(first).size() == 1; }));
    EXPECT_NE(static_cast<QObject*>(&first->controller()), secondHolder.data());
    // One request for each course: opening the second one did not load the first again.
    EXPECT_EQ(server.requestCount(coursesPath(102)), 1);
    EXPECT_EQ(server.requestCount(coursesPath(201)), 1);

    rowsOf(first).at(0)->tap();
    EXPECT_EQ(shown.currentRoute()->name, routes::packagesList);
    // any_cast throws unless the type matches exactly, so these lines also fix the argument types
    // that a course row passes on: an optional id, then an optional title.
    const auto arguments = std::any_cast<RouteArgumentList>(shown.currentRoute()->arguments);
    EXPECT_EQ(std::any_cast<std::optional<qint64>>(arguments.at(0)), 1021);
    EXPECT_EQ(std::any_cast<std::optional<QString>>(arguments.at(1)), QStringLiteral("شیمی معدنی"));
}

TEST_F(CategoryBrowsingTest, TwoCoursePagesKeepTheirOwnSearch)
{
    server.answer(coursesPath(1), fieldsPage(10, 3, pagination(1, 1, 3)));
    server.answer(coursesPath(2), fieldsPage(20, 2, pagination(1, 1, 2)));
    AppNavigator& shown = browse();
    // The id is cast to qint64 because std::any keeps the exact type, and a plain 1 would be
    // stored as an int.
    shown.pushNamed(routes::course, RouteArgumentList{std::any(qint64(1)), std::any(QStringLiteral("الف"))});
    auto* one = top<CoursePage>();
    shown.pushNamed(routes::course, RouteArgumentList{std::any(qint64(2)), std::any(QStringLiteral("ب"))});
    auto* two = top<CoursePage>();
    ASSERT_TRUE(eventually([&] { return rowsOf(two).size() == 2; }));
    toggleSearch(two, true);
    typeSearch(two->searchField(), QStringLiteral("x"));
    ASSERT_TRUE(server.waitForRequests(coursesPath(2), 2));
    // The page underneath keeps its empty field, its three rows and its single request while the
    // page above it searches.
    EXPECT_EQ(one->searchField()->text(), QString());
    EXPECT_EQ(one->controller().pagingController().itemCount(), 3);
    EXPECT_EQ(searchesAsked(coursesPath(1)), QStringList{QStringLiteral("<none>")});
}

TEST_F(CategoryBrowsingTest, FailuresShowTheRetryWithAMessage)
{
    // A row of the wrong kind fails the load although the status is 200. The offline case comes
    // last because the loop never goes back online.
    const struct {
        const char* name;
        bool offline;
        ScriptedAnswer answer;
        QString message;
    } cases[] = {
        {"a row with a text id", false, answerOf(Json::array({Json{{"id", "7"}, {"title", "x"}, {"parent", "y"}}})),
         category_texts::loadFailed},
        {"offline", true, fieldsPage(1, 1), kNoInternetMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offline)
            goOffline();
        server.answer(kSuggestedPath, c.answer);
        // A new window for each case, so that the message read below cannot be left over from the
        // case before.
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        // The controller is made after goOffline(), so it works over the gate as this case has set
        // it.
        auto* page = new SpecialCategoryPage(makeControllerOverCurrentGate(), locator, clock, window.get());
        page->setGeometry(window->rect());
        window->show();
        // The placeholder shows at once, before the event loop has brought any answer.
        EXPECT_NE(page->list()->findChild<SkeletonList*>(), nullptr);
        ASSERT_TRUE(eventually([&] { return page->list()->findChild<RetryButton*>() != nullptr; }));
        EXPECT_TRUE(eventually([&] { return snackBarMessage() == c.message; })) << snackBarMessage().toStdString();
        EXPECT_EQ(page->count()->text(), QString());
    }
}

TEST_F(CategoryBrowsingTest, ScreensInBothThemes)
{
    server.answer(kFieldsPath,
                  answerOf(Json::array({fieldRow(1, "ریاضی فیزیک"), fieldRow(2, "علوم تجربی"),
                                        Json{{"id", 3}, {"title", "ادبیات فارسی"}, {"parent", "علوم انسانی"}}}),
                           pagination(1, 2, 22)));
    server.answer(coursesPath(3),
                  answerOf(Json::array({Json{{"id", 31}, {"title", "قرابت معنایی"}, {"parent", "ادبیات فارسی"}},
                                        Json{{"id", 32}, {"title", "آرایه های ادبی"}, {"parent", "ادبیات فارسی"}}}),
                           pagination(1, 1, 2)));
    // Courses 4 to 6 stand for the other looks of the page: empty, failed, and still loading
    // because the answer takes five seconds.
    server.answer(coursesPath(4), answerOf(Json::array(), pagination(1, 1, 0)));
    server.answer(coursesPath(5), ScriptedAnswer::json(500, "{}"));
    server.answer(coursesPath(6), fieldsPage(1, 1).after(std::chrono::seconds(5)));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        AppNavigator& shown = browse();
        shown.pushNamed(routes::category);
        auto* fields = top<CategoryPage>();
        ASSERT_TRUE(eventually([&] { return rowsOf(fields).size() == 3; }));
        toggleSearch(fields, true);
        // The clock is not moved on after this, so the text shows in the picture but no search is
        // sent and the three rows stay.
        fields->searchField()->setText(QStringLiteral("۱۴۰۲"));
        EXPECT_EQ(fields->count()->text(), QStringLiteral("22 رشته"));
        renderToPng(*window, QStringLiteral("category_page_search_") + theme);
        const QList<std::pair<qint64, QString>> courses{{3, QStringLiteral("course_page_")},
                                                        {4, QStringLiteral("course_page_empty_")},
                                                        {5, QStringLiteral("course_page_retry_")},
                                                        {6, QStringLiteral("course_page_skeleton_")}};
        for (const auto& [id, name] : courses) {
            shown.pushNamed(routes::course,
                            RouteArgumentList{std::any(id), std::any(QStringLiteral("علوم انسانی - ادبیات فارسی"))});
            auto* page = top<CoursePage>();
            // Course 6 is meant to be caught while loading, so waiting for its first page would
            // defeat the picture.
            if (id != 6) {
                ASSERT_TRUE(eventually(
                    [&] { return page->controller().pagingController().status() != PagingStatus::loadingFirstPage; }));
            }
            runPostedEvents();
            renderToPng(*window, name + theme);
            shown.popPage();
        }
    }
    // The theme provider is shared by the whole process, so later tests would otherwise start in
    // dark mode.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

} // namespace
} // namespace zendor::test
