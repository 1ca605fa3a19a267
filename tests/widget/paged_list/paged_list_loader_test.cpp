/*
 * Runs the paged list loader against a local HTTP server, from the request for a page to the rows
 * and status in the paging controller. A test scripts the answers, asks the controller for a page
 * and waits until the loader is idle; the loader calls the fixture's fetch, which sends the
 * request and turns the reply into a page or throws. The list of requests the server received
 * shows what was asked for and in which order. Holding the server keeps a load in flight while a
 * test searches or destroys the loader.
 */
#include "core/widget/paged_list/paged_list_loader.h"

#include "core/base/json.h"
#include "core/utils/awaiters.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/loopback_http_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <atomic>

namespace zendor {
namespace {

struct Item {
    qint64 id = 0;
    QString title;
};

// What the scripted server answers for one page request.
struct Answer {
    int status = 200;
    Json body;
};

Json itemsJson(int first, int count, const std::string& prefix = "item")
{
    // The first id comes from the caller, so pages can be told apart: itemsJson(100, 20) gives
    // item100 to item119.
    Json items = Json::array();
    for (int i = first; i < first + count; ++i)
        items.push_back({{"id", i}, {"title", prefix + std::to_string(i)}});
    return items;
}

Json pageBody(Json data, std::optional<std::pair<int, int>> currentAndLast = std::nullopt)
{
    Json body = {{"data", std::move(data)}};
    // Without the pair the body has no metadata at all, so only the number of rows can end the
    // list.
    if (currentAndLast)
        body["metadata"] = {{"pagination",
                             {{"total", nullptr},
                              {"page_size", 20},
                              {"current_page", currentAndLast->first},
                              {"last_page", currentAndLast->second}}}};
    return body;
}

class PagedListOverHttp : public ::testing::Test {
protected:
    using Script = std::function<Answer(int page, const std::string& search)>;

    void SetUp() override
    {
        // The callbacks reach into the fixture, which must outlive the loader. Calling SetUp again
        // swaps the loader but keeps the controller, the server and the counters.
        loader = std::make_unique<PagedListLoader<Item>>(
            paging, [this](int page, std::optional<QString> query) { return fetch(page, std::move(query)); },
            PagedListLoader<Item>::Hooks{.pageLoaded = [this](const auto&) { ++loadedPages; },
                                         .failed = [this](const DataFailed&) { ++failures; }});
    }

    void script(Script answer)
    {
        server.setHandler([answer = std::move(answer)](const httplib::Request& request, httplib::Response& response) {
            // The page must be present and a number, or std::stoi throws; fetch puts it in each
            // request.
            const int page = std::stoi(request.get_param_value("page"));
            // A request without a search reads as an empty string here, which the scripts take to
            // mean no search.
            const Answer a = answer(page, request.get_param_value("search"));
            response.status = a.status;
            response.set_content(a.body.dump(), "application/json");
        });
    }

    QCoro::Task<PageOfItems<Item>> fetch(int page, std::optional<QString> query)
    {
        QUrl url = server.url(QStringLiteral("/items"));
        QUrlQuery urlQuery;
        urlQuery.addQueryItem(QStringLiteral("page"), QString::number(page));
        // Added only when there is a query, so an unfiltered request is recorded as exactly
        // /items?page=1.
        if (query)
            urlQuery.addQueryItem(QStringLiteral("search"), *query);
        url.setQuery(urlQuery);
        // The reply lives in the coroutine's frame, so it stays alive across the wait and is
        // deleted when the coroutine ends, also by an exception.
        const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        co_await ReplyFinished(reply.get());
        // Qt reports HTTP statuses such as 500 and 503 as errors too, so these become a DataFailed
        // carrying the status code.
        if (reply->error() != QNetworkReply::NoError)
            throw DataFailed::of<AppNetworkResponseException>(
                std::nullopt, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        const auto response = BaseResponse<std::vector<Item>>::fromJson(
            Json::parse(reply->readAll().toStdString()), [](const Json& items) {
                std::vector<Item> parsed;
                for (const Json& item : items)
                    parsed.push_back({json::requiredInt(item, "id"), json::requiredString(item, "title")});
                return parsed;
            });
        // The data may be empty, as when the server sends null; the page then has no list, which
        // is not the same as an empty list.
        co_return PageOfItems<Item>{response.data, response.pagination()};
    }

    // Lets the loader run until paging leaves the given state and no load runs.
    bool settle()
    {
        // Looks only at isLoading, so callers check the paging status themselves.
        return test::eventually([this] { return !loader->isLoading(); });
    }

    void loadUntilDone()
    {
        // Stops when no page is left or one has failed. The limit of 20 rounds ends the loop if
        // the last-page rule never does.
        for (int guard = 0; guard < 20 && paging.nextPageKey() && !paging.error(); ++guard) {
            paging.resumeRequests(); // as the user scrolling to the end each time
            paging.requestNextPage();
            // A failed assertion leaves only this helper; the calling test goes on to its own
            // checks.
            ASSERT_TRUE(settle());
        }
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> result;
        // Before the first page there is no list at all, which reads here as no titles.
        for (const Item& item : paging.itemList().value_or(std::vector<Item>{}))
            result.push_back(item.title.toStdString());
        return result;
    }

    test::LoopbackHttpServer server;
    QNetworkAccessManager network;
    PagingController<Item> paging;
    // Declared after the controller, so it is destroyed first.
    std::unique_ptr<PagedListLoader<Item>> loader;
    int loadedPages = 0;
    int failures = 0;
};

struct LastPageCase {
    const char* name;
    std::function<Answer(int page)> answer;
    // Only the requests of this case, in order; those of earlier cases are cut off.
    std::vector<std::string> expectedRequests;
    std::size_t expectedRows;
};

TEST_F(PagedListOverHttp, StopsByTheLastPageRule)
{
    const LastPageCase cases[] = {
        {"19 items without pagination end the list",
         [](int) {
             return Answer{200, pageBody(itemsJson(1, 19))};
         },
         {"/items?page=1"},
         19},
        {"20 items without pagination ask for more",
         [](int page) {
             // Page 1 is full and page 2 empty, so the rows stay at 20 and the empty page ends the
             // list.
             return Answer{200, pageBody(itemsJson(1, page == 1 ? 20 : 0))};
         },
         {"/items?page=1", "/items?page=2"},
         20},
        {"20 items on the last page by pagination end the list",
         [](int) {
             return Answer{200, pageBody(itemsJson(1, 20), std::pair{1, 1})};
         },
         {"/items?page=1"},
         20},
        {"pagination with more pages goes on to the last one",
         [](int page) {
             // Each of the three pages is full, so only the page numbers stop the list after 3 ×
             // 20 = 60 rows.
             return Answer{200, pageBody(itemsJson(page * 100, 20), std::pair{page, 3})};
         },
         {"/items?page=1", "/items?page=2", "/items?page=3"},
         60},
        {"fewer than 20 end the list even when pagination says more",
         [](int) {
             // Page 1 of 9 with 5 rows: the short page outweighs the page numbers.
             return Answer{200, pageBody(itemsJson(1, 5), std::pair{1, 9})};
         },
         {"/items?page=1"},
         5},
        {"a missing list counts as full and is appended empty",
         [](int page) {
             // Page 1 has no list and adds no rows, yet page 2 is asked for; its 3 rows are the
             // whole result.
             return Answer{200, page == 1 ? Json{{"data", nullptr}} : pageBody(itemsJson(1, 3))};
         },
         {"/items?page=1", "/items?page=2"},
         3},
    };
    for (const LastPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new loader for each case on the same controller, which refresh() then takes back to
        // its start.
        SetUp();
        paging.refresh();
        // The server keeps its record across cases, so its length now marks where this case
        // begins.
        const std::size_t before = server.requests().size();
        script([&c](int page, const std::string&) { return c.answer(page); });
        loadUntilDone();
        const std::vector<std::string> all = server.requests();
        EXPECT_EQ(std::vector(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.expectedRequests);
        EXPECT_EQ(paging.itemCount(), static_cast<qsizetype>(c.expectedRows));
        // Each case must reach the end, which also rules out a loop stopped by an error or by its
        // limit.
        EXPECT_EQ(paging.status(), PagingStatus::completed);
    }
}

TEST_F(PagedListOverHttp, AnEmptyFirstPageIsNoItemsFound)
{
    script([](int, const std::string&) { return Answer{200, pageBody(Json::array())}; });
    paging.requestNextPage();
    ASSERT_TRUE(settle());
    EXPECT_EQ(paging.status(), PagingStatus::noItemsFound);
}

TEST_F(PagedListOverHttp, AFailedFirstPageIsRetried)
{
    // Atomic, so the handler may read it on another thread while the test changes it.
    std::atomic<bool> failing = true;
    script([&](int, const std::string&) {
        return failing ? Answer{503, {{"metadata", {{"error", {{"detail", "busy"}}}}}}}
                       : Answer{200, pageBody(itemsJson(1, 4))};
    });
    paging.requestNextPage();
    ASSERT_TRUE(settle());
    EXPECT_EQ(paging.status(), PagingStatus::firstPageError);
    // The exception thrown in fetch must arrive with its type intact, as the status code is read
    // from it.
    const auto* error = dynamic_cast<const AppNetworkResponseException*>(paging.error().get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->statusCode(), 503);
    EXPECT_EQ(failures, 1);

    failing = false;
    // The retry asks for page 1 again; its 4 rows are a short page, so the list is complete at
    // once.
    paging.retryLastFailedRequest();
    ASSERT_TRUE(settle());
    EXPECT_EQ(paging.status(), PagingStatus::completed);
    EXPECT_EQ(paging.itemCount(), 4);
}

TEST_F(PagedListOverHttp, ALaterPageFailureKeepsTheRowsAndRetriesThatPage)
{
    std::atomic<bool> pageTwoFails = true;
    script([&](int page, const std::string&) {
        if (page == 2 && pageTwoFails)
            return Answer{500, Json::object()};
        return Answer{200, pageBody(itemsJson(page * 100, 20), std::pair{page, 2})};
    });
    // Loads page 1, then stops at the error of page 2.
    loadUntilDone();
    EXPECT_EQ(paging.status(), PagingStatus::subsequentPageError);
    EXPECT_EQ(paging.itemCount(), 20);
    // The key stays at the failed page, so the retry knows what to ask for.
    EXPECT_EQ(paging.nextPageKey(), 2);

    paging.requestNextPage(); // an errored list asks for nothing until retried
    EXPECT_FALSE(loader->isLoading());

    pageTwoFails = false;
    paging.retryLastFailedRequest();
    ASSERT_TRUE(settle());
    EXPECT_EQ(paging.status(), PagingStatus::completed);
    EXPECT_EQ(paging.itemCount(), 40);
    EXPECT_EQ(titles().front(), "item100");
    // Page 2 starts at id 200 and has 20 rows, so the last is 219.
    EXPECT_EQ(titles().back(), "item219");
    // Page 2 appears twice, for the failure and the retry; the refused request in between sent
    // nothing.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/items?page=1", "/items?page=2", "/items?page=2"}));
}

TEST_F(PagedListOverHttp, ASearchTypedDuringALoadRunsWhenTheLoadEnds)
{
    script([](int page, const std::string& search) {
        return Answer{200, pageBody(itemsJson(page, 2, search.empty() ? "all" : search))};
    });
    // Holding the answer keeps the first load running, so both searches come in the middle of it.
    server.hold();
    paging.requestNextPage();
    // The request must have reached the server first, or the searches might come before the load
    // was under way.
    ASSERT_TRUE(test::eventually([&] { return server.waitingCount() == 1; }));
    loader->search(QStringLiteral("ab"));
    loader->search(QStringLiteral("abc")); // the newest wins; "ab" never runs
    EXPECT_TRUE(loader->isLoading());
    server.release();

    // Waits for the status and not for an idle loader, because two loads run one after the other
    // here.
    ASSERT_TRUE(test::eventually([&] { return paging.status() == PagingStatus::completed; }));
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/items?page=1", "/items?page=1&search=abc"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"abc1", "abc2"})); // the stale page was not shown
    EXPECT_EQ(loader->query(), QStringLiteral("abc"));
}

TEST_F(PagedListOverHttp, SearchAndRefreshStartAgainFromPageOne)
{
    script([](int page, const std::string& search) {
        return Answer{200, pageBody(itemsJson(page * 100, 20, search.empty() ? "all" : search), std::pair{page, 2})};
    });
    loadUntilDone();
    ASSERT_EQ(paging.itemCount(), 40);

    loader->search(QStringLiteral("x"));
    // Checked before the wait, so it sees the state that search() leaves behind by itself.
    EXPECT_EQ(paging.status(), PagingStatus::loadingFirstPage); // earlier rows dropped at once
    ASSERT_TRUE(settle());
    // Only page 1 of the search is loaded so far; page 2 exists but was not asked for.
    EXPECT_EQ(paging.itemCount(), 20);
    EXPECT_EQ(titles().front(), "x100");

    loadUntilDone(); // later pages keep the query
    // Clearing the query starts again at page 1 and sends no search field.
    loader->search(std::nullopt);
    ASSERT_TRUE(settle());
    loader->reload();
    ASSERT_TRUE(settle());
    const std::vector<std::string> requests = server.requests();
    // Skips the two requests of the first, unfiltered load. The last two entries look the same:
    // one comes from clearing the search, the other from reload().
    EXPECT_EQ(std::vector(requests.begin() + 2, requests.end()),
              (std::vector<std::string>{"/items?page=1&search=x", "/items?page=2&search=x", "/items?page=1",
                                        "/items?page=1"}));
    EXPECT_EQ(titles().front(), "all100");
}

TEST_F(PagedListOverHttp, ALoaderGoneDuringALoadTouchesNothing)
{
    script([](int, const std::string&) { return Answer{200, pageBody(itemsJson(1, 3))}; });
    server.hold();
    paging.requestNextPage();
    ASSERT_TRUE(test::eventually([&] { return server.waitingCount() == 1; }));
    // Set up before the release, so the finished signal cannot slip past unseen.
    QSignalSpy replies(&network, &QNetworkAccessManager::finished);
    // The loader goes while its fetch is suspended. The fixture, the controller and the network
    // manager live on, so the coroutine can still resume and finish.
    loader.reset();
    server.release();
    ASSERT_TRUE(replies.wait(5000));
    QCoreApplication::processEvents(); // the coroutine resumes after the reply
    // The status is still the one from before the answer, so the late page was not handed to the
    // controller.
    EXPECT_EQ(paging.status(), PagingStatus::loadingFirstPage);
}

} // namespace
} // namespace zendor
