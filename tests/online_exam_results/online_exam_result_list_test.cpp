/*
 * Runs the paged list of online exam results against a scripted test server, from decoding the
 * rows to paging, searching, drawing the cards and tapping one. A page test scripts the answer for
 * listPath() first, then opens the page, which loads its first page of rows without being asked,
 * and waits with eventually() until the paging controller, the cards or the state show the
 * outcome. The controller member belongs to the page opened last, so requestNextPage() and the
 * item counts refer to that page. The paging rule is checked on a controller with no page around
 * it.
 */
#include "tests/online_exam_results/online_exam_results_fixture.h"

#include "core/widget/icon_button.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/data/online_exam_result_models.h"
#include "features/online_exam/presentation/exam_list_widgets.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/online_exam/presentation/online_exam_result_list_page.h"
#include "tests/test_support/render_to_png.h"

#include <QLabel>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::online_exam;
namespace {

using namespace std::chrono_literals;

// The cards on show: the first page's skeleton cards stay hidden in the list once it is in.
QList<online_exam::OnlineExamListItem*> shownCards(QWidget* page)
{
    QList<online_exam::OnlineExamListItem*> shown;
    // findChildren returns hidden children as well, so visibility has to be asked for.
    // isVisibleTo(page) ignores whether the window itself is on screen.
    for (auto* card : page->findChildren<online_exam::OnlineExamListItem*>())
        if (card->isVisibleTo(page))
            shown.push_back(card);
    return shown;
}

TEST(OnlineExamResultListRecords, DecodeStrictlyAndKeepTheServersOrder)
{
    // The ids run 2, 1 so that sorting would show. The second row leaves out title and is_entered
    // and spells its type with a capital letter.
    const auto model = OnlineExamResultListModel::fromJson(Json::parse(
        R"({"data":[{"id":2,"title":"ب","exam_type":"private","is_entered":false},{"id":1,"exam_type":"Public"}]})"));
    const OnlineExamResultListEntity entity = toOnlineExamResultListEntity(model);
    ASSERT_EQ(entity.data->size(), 2u);
    EXPECT_EQ(entity.data->at(0).id, 2);
    EXPECT_EQ(entity.data->at(0).examType, online_exam::ExamType::privateExam);
    EXPECT_EQ(entity.data->at(0).isEntered, false);
    EXPECT_FALSE(entity.data->at(1).examType) << "only the exact wire names";
    // The missing flag stays an empty optional. This checks for absence, not for a stored false,
    // which is what the first row holds.
    EXPECT_FALSE(entity.data->at(1).isEntered);
    EXPECT_TRUE(model::toText(model.data->at(0)).startsWith(QStringLiteral("OnlineExamResultListDataModel(id: ")));

    // Each record has one key of the wrong JSON kind and nothing else. Missing keys are accepted,
    // so the throw comes from the kind: "1" is not read as the number 1, nor "false" as a bool.
    for (const char* wrong : {R"({"id":"1"})", R"({"is_entered":"false"})", R"({"provider":3})", R"({"end_time":1})"}) {
        SCOPED_TRACE(wrong);
        EXPECT_THROW(OnlineExamResultListDataModel::fromJson(Json::parse(wrong)), json::KindError);
    }
    // An answer without the data key still decodes, and its list is absent rather than empty.
    EXPECT_FALSE(toOnlineExamResultListEntity(OnlineExamResultListModel::fromJson(Json::parse("{}"))).data);
}

class OnlineExamResultListTest : public OnlineExamResultsFixture {
protected:
    // Opens a page with a controller of its own, replacing the controller member. A test that
    // opens several pages deletes the earlier one itself.
    OnlineExamResultListPage* openPage(bool embedded)
    {
        navigatorWith({});
        controller = makeList();
        // Listening starts before the page exists, so states caused by building or showing the
        // page are recorded too.
        controller->listen(controller.get(),
                           [this](const OnlineExamResultListState& state) { statuses.push_back(state.status); });
        auto* page = new OnlineExamResultListPage(controller, embedded, examClock, clock, window.get());
        page->setGeometry(window->rect());
        page->show();
        return page;
    }

    std::shared_ptr<OnlineExamResultListController> controller;
    // States in the order they were emitted. Nothing clears the list, so a second openPage() in
    // the same test adds to the states of the first.
    std::vector<OnlineExamResultListStateStatus> statuses;
};

// The flag has three outcomes: "false" puts the marker on the card, while "true" and "missing"
// both leave it off.
TEST_F(OnlineExamResultListTest, CardsMarkTheExamsTheUserDidNotTake)
{
    struct Case {
        const char* isEntered;
        bool marked;
    };
    for (const Case& c : {Case{"false", true}, Case{"true", false}, Case{"missing", false}}) {
        SCOPED_TRACE(c.isEntered);
        serveJson(listPath(), listAnswer(resultRows(1, 1, c.isEntered), std::pair{1, 1}));
        auto* resultList = openPage(false);
        ASSERT_TRUE(eventually([&] { return shownCards(resultList).size() == 1; }));
        EXPECT_EQ(shownCards(resultList).front()->findChild<QWidget*>(QStringLiteral("notTakenMarker")) != nullptr,
                  c.marked);
        delete resultList;
    }
}

// Two rules end the list: fewer than 20 rows, or a pagination pair whose two numbers match. 19
// rows end it although the pair says 1 of 5, and 20 rows end it at 1 of 1. At 1 of 2, or with no
// pagination, 20 rows leave page 2 to be asked for.
TEST_F(OnlineExamResultListTest, AShortPageOrTheLastPaginationPageEndsTheList)
{
    struct Case {
        int rows;
        std::optional<std::pair<int, int>> pagination;
        bool last;
    };
    for (const Case& c : {Case{19, std::pair{1, 5}, true}, Case{20, std::pair{1, 1}, true},
                          Case{20, std::pair{1, 2}, false}, Case{20, std::nullopt, false}}) {
        SCOPED_TRACE(c.rows);
        serveJson(listPath(), listAnswer(resultRows(1, c.rows), c.pagination));
        auto list = makeList();
        // No page is open here to start the first load, so the test does it.
        list->getOnlineExamResults();
        ASSERT_TRUE(eventually([&] { return list->pagingController().itemCount() == c.rows; }));
        // An empty next page key is how the paging controller says that the list has ended.
        EXPECT_EQ(!list->pagingController().nextPageKey().has_value(), c.last);
        if (!c.last) {
            EXPECT_EQ(list->pagingController().nextPageKey(), 2);
        }
    }
}

TEST_F(OnlineExamResultListTest, TheEmbeddedFormHasNoSearchAndNeverSendsOne)
{
    servePages(listPath(), {{1, listAnswer(resultRows(1, 20))}, {2, listAnswer(resultRows(21, 3))}});
    auto* resultList = openPage(true);
    EXPECT_EQ(resultList->searchActions(), nullptr);
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 20; }));
    // The first 20 rows must be in before this call, since the key of the next page comes from the
    // answer to the first. The 3 rows of page 2 then make 23.
    controller->pagingController().requestNextPage();
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 23; }));
    for (const RecordedRequest& request : server.requests(listPath()))
        EXPECT_FALSE(request.query.hasQueryItem(QStringLiteral("search")));
}

TEST_F(OnlineExamResultListTest, TheRouteAlwaysBuildsTheStandaloneFormWithItsSearch)
{
    serveJson(listPath(), listAnswer(resultRows(1, 2), std::pair{1, 1}));
    const auto routeClock = std::make_shared<online_exam::ExamClock>();
    // The optional true does not make this form embedded. The page is neither shown nor given a
    // parent and goes away with the test's scope.
    const OnlineExamResultListPage routed(makeList(), std::optional<bool>(true), routeClock);
    EXPECT_FALSE(routed.isEmbedded());
    EXPECT_NE(routed.searchActions(), nullptr);
}

TEST_F(OnlineExamResultListTest, ShowingTheSearchDuringALoadNeitherDropsNorRepeatsThePage)
{
    servePages(listPath(), {{1, listAnswer(resultRows(1, 20))}, {2, listAnswer(resultRows(21, 5))}});
    // The 300 ms delay keeps a load in flight while the search is toggled and the same page is
    // asked for again. The page number in the query picks the rows: 20 for page 1, 5 for any
    // other.
    server.answerWith(listPath(), [](const RecordedRequest& request) {
        const int asked = request.query.queryItemValue(QStringLiteral("page")).toInt();
        ScriptedAnswer answer =
            ScriptedAnswer::json(200, listAnswer(asked == 1 ? resultRows(1, 20) : resultRows(21, 5)));
        answer.delay = 300ms;
        return answer;
    });
    auto* resultList = openPage(false);
    controller->setSearchBarVisible(true);
    EXPECT_EQ(controller->state().status, OnlineExamResultListStateStatus::toggleSearchBar)
        << "the toggle replaces loading mid-load";
    // Page 1 is still on its way, but the state no longer says loading, so the state alone could
    // not stop this call from sending a second request.
    controller->getOnlineExamResults(false, std::nullopt, 1);
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 20; }));
    controller->pagingController().requestNextPage();
    controller->getOnlineExamResults(false, std::nullopt, 2);
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 25; }));
    // A repeated answer could arrive after the count first reached 25, so the final count is taken
    // once nothing is outstanding.
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(controller->pagingController().itemCount(), 25) << "no page twice";
    EXPECT_EQ(server.requests(listPath()).size(), 2);
    EXPECT_TRUE(resultList->searchActions()->field()->isVisible());
}

TEST_F(OnlineExamResultListTest, AHiddenSearchKeepsItsTextForLaterPages)
{
    servePages(listPath(), {{1, listAnswer(resultRows(1, 20))}, {2, listAnswer(resultRows(21, 2))}});
    auto* resultList = openPage(false);
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 20; }));
    resultList->searchActions()->searchButton()->click();
    QCoreApplication::processEvents();
    // The spaces around the word are there to be trimmed: the request is expected to carry the
    // word alone.
    resultList->searchActions()->field()->setText(QStringLiteral(" جامع "));
    // The search waits on the test clock before it sends, so the clock is moved by hand instead of
    // sleeping.
    clock.advance(1000ms);
    // The request is waited for before the rows, because a count of 20 could still be that of the
    // list before the search.
    ASSERT_TRUE(eventually([&] { return server.requests(listPath()).size() == 2; }));
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 20; }));
    resultList->searchActions()->searchButton()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(resultList->searchActions()->field()->isVisible());
    controller->pagingController().requestNextPage();
    ASSERT_TRUE(eventually([&] { return server.requests(listPath()).size() == 3; }));
    // The query holds the Persian text percent-encoded, so it is fully decoded before the
    // comparison.
    EXPECT_EQ(server.requests(listPath()).last().query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded),
              QStringLiteral("جامع"));
}

TEST_F(OnlineExamResultListTest, AnEmptyFirstPageSaysSoAndAFailedOneOffersARetry)
{
    serveJson(listPath(), listAnswer("[]", std::pair{1, 1}));
    auto* resultList = openPage(true);
    // An empty page leaves the item count at 0 before and after the load, so the recorded states
    // have to tell that it has finished.
    ASSERT_TRUE(
        eventually([&] { return statuses.size() >= 2 && statuses.back() == OnlineExamResultListStateStatus::loaded; }));
    QCoreApplication::processEvents();
    bool saysEmpty = false;
    for (const auto* label : resultList->findChildren<QLabel*>())
        saysEmpty = saysEmpty || (label->text() == noItemsFoundText && label->isVisible());
    EXPECT_TRUE(saysEmpty);
    delete resultList;

    server.answerWith(listPath(),
                      [](const RecordedRequest&) { return ScriptedAnswer::json(200, R"({"data":[{"id":"x"}]})"); });
    resultList = openPage(true);
    // statuses still holds what the first page recorded, so the new controller's own state is
    // asked.
    ASSERT_TRUE(eventually([&] { return controller->state().status == OnlineExamResultListStateStatus::failed; }));
    EXPECT_TRUE(controller->pagingController().error()) << "a wrong kind fails the page as a whole";
}

TEST_F(OnlineExamResultListTest, ATapOpensTheResultOfItsExamTakenOrNot)
{
    serveJson(listPath(), listAnswer(resultRows(41, 1, "false"), std::pair{1, 1}));
    std::optional<qint64> opened;
    // The navigator knows a single route, whose builder notes the exam id it was given. The page
    // is built by hand below because openPage() sets up a navigator without routes.
    AppNavigator& shown =
        navigatorWith({RouteRow{routes::onlineExamResult, [&opened](const RouteArguments& arguments) -> PageBuilder {
                                    opened = arguments.required<qint64>();
                                    return [](RouteScope&) { return new QWidget; };
                                }}});
    controller = makeList();
    auto* resultList = new OnlineExamResultListPage(controller, true, examClock, clock, &shown);
    resultList->setGeometry(shown.rect());
    resultList->show();
    ASSERT_TRUE(eventually([&] { return shownCards(resultList).size() == 1; }));
    QTest::mouseClick(shownCards(resultList).front(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return opened.has_value(); }));
    EXPECT_EQ(*opened, 41);
}

TEST_F(OnlineExamResultListTest, ShowsItsCardsInLightAndDark)
{
    // Joins two JSON arrays into one: the first loses its closing bracket and the second its
    // opening one, giving one exam not taken followed by rows 2 and 3.
    serveJson(listPath(),
              listAnswer(resultRows(1, 1, "false").chopped(1) + "," + resultRows(2, 2).mid(1), std::pair{1, 1}));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        auto* resultList = openPage(false);
        ASSERT_TRUE(eventually([&] { return shownCards(resultList).size() == 3; }));
        renderToPng(*window, QStringLiteral("online_exam_results_") + model::toText(mode));
        delete resultList;
    }
    // The theme provider is shared by the whole process, so later tests would otherwise run in
    // dark mode.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

} // namespace
} // namespace zendor::test
