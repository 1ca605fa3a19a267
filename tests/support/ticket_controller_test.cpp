/*
 * Runs the ticket controller against a scripted server and checks its state, its paged rows and
 * the requests that went out. A test scripts the answers for a path first, then makes a controller
 * and calls it. Page loads are followed by polling with reaches or eventually, because their
 * answers arrive through the event loop. Calls that return a task are driven to their end with
 * awaitTask, or started with startDetached where the moment before the answer matters. The server
 * and the recorded statuses belong to the fixture, so a later script for a path replaces the
 * earlier one.
 */
#include "tests/support/tickets_fixture.h"

#include "core/base/model/value_operations.h"

namespace zendor::test {
using namespace zendor::support;
namespace {

using support::TicketStateStatus;

using TicketControllerTest = TicketsFixture;

TEST_F(TicketControllerTest, PageSizeAndPaginationDecideTheLastPage)
{
    // Without pagination the row count decides: 19 rows end the list, while 20 fill a page and
    // make 2 the next key. With pagination its numbers win, so the same 20 rows are the last page
    // for (1, 1) but not for (1, 2).
    const struct {
        const char* name;
        QByteArray firstPage;
        std::optional<int> nextKey;
    } cases[] = {
        {"no tickets", listAnswer("[]", std::pair(1, 1)), std::nullopt},
        {"19 rows", listAnswer(rows(1, 19)), std::nullopt},
        {"20 rows on the last page", listAnswer(rows(1, 20), std::pair(1, 1)), std::nullopt},
        {"20 rows without pagination", listAnswer(rows(1, 20)), 2},
        {"20 rows of two pages", listAnswer(rows(1, 20), std::pair(1, 2)), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script is replaced and a new controller made for each case, so no rows or keys carry
        // over from the case before.
        serveListPages({c.firstPage});
        auto controller = makeController();
        controller->getTickets();
        ASSERT_TRUE(reaches(controller, TicketStateStatus::loadedTickets));
        EXPECT_EQ(controller->pagingController().nextPageKey(), c.nextKey);
        EXPECT_EQ(controller->state().tickets->size(), controller->pagingController().itemList()->size());
        EXPECT_EQ(controller->lastRequestedPage(), 1);
    }
    // A controller that was never asked for tickets already reports the first page as loading.
    EXPECT_EQ(makeController()->pagingController().status(), PagingStatus::loadingFirstPage);
}

TEST_F(TicketControllerTest, PageOneAgainShowsOnlyTheNewFirstPage)
{
    // The second page is appended to the first, which gives 20 + 5 = 25 rows.
    serveListPages({listAnswer(rows(1, 20)), listAnswer(rows(21, 5))});
    auto controller = makeController();
    controller->getTickets();
    ASSERT_TRUE(reaches(controller, TicketStateStatus::loadedTickets));
    controller->getTickets(2);
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 25; }));
    EXPECT_EQ(controller->lastRequestedPage(), 2);

    // Asking for page 1 must replace those 25 rows instead of adding to them. rows takes a first
    // id and a count, range takes both ends, so rows(100, 3) is compared with range(100, 102).
    serveListPages({listAnswer(rows(100, 3))});
    controller->getTickets();
    ASSERT_TRUE(eventually([&] { return idsOf(controller->pagingController()) == range(100, 102); }));
    EXPECT_EQ(controller->state().tickets->size(), 3u);
}

TEST_F(TicketControllerTest, AReloadAskedForDuringALoadRunsWhenThatLoadEnds)
{
    // The delay of 300 ms keeps the first load open long enough for the second call to fall inside
    // it.
    server.answerSequence(listPath(),
                          {ScriptedAnswer::json(200, listAnswer(rows(1, 20))).after(std::chrono::milliseconds(300)),
                           ScriptedAnswer::json(200, listAnswer(rows(50, 2)))});
    auto controller = makeController();
    controller->getTickets();
    // Waiting until the first request has reached the server makes sure that the next call meets a
    // load under way.
    ASSERT_TRUE(server.waitForRequests(listPath(), 1));
    controller->getTickets();
    ASSERT_TRUE(eventually([&] { return idsOf(controller->pagingController()) == range(50, 51); }));
    EXPECT_EQ(server.requestCount(listPath()), 2) << "the stale page is dropped, the reload runs once";
}

TEST_F(TicketControllerTest, ADeleteRemovesOnlyThatRowAndAFailedOnePutsItBack)
{
    // Three pages of 20, 20 and 5 rows make 45, so id 25 lies in the middle page and its removal
    // has to work across page borders.
    serveListPages({listAnswer(rows(1, 20)), listAnswer(rows(21, 20)), listAnswer(rows(41, 5))});
    server.answer(detailPath(25), ScriptedAnswer::json(200, R"({"data":null})"));
    auto controller = makeController();
    controller->getTickets();
    ASSERT_TRUE(reaches(controller, TicketStateStatus::loadedTickets));
    controller->getTickets(2);
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 40; }));
    controller->getTickets(3);
    ASSERT_TRUE(eventually([&] { return controller->pagingController().itemCount() == 45; }));

    // Started without waiting for its end: nothing between here and the check of the ids waits for
    // the server, so the row must already be gone while the request is still open.
    startDetached(controller->deleteTicket(25));
    std::vector<qint64> expected = range(1, 45);
    std::erase(expected, 25);
    EXPECT_EQ(idsOf(controller->pagingController()), expected) << "the row leaves before the answer";
    ASSERT_TRUE(server.waitForRequests(detailPath(25), 1)) << "sent at once";
    EXPECT_EQ(server.requests(detailPath(25)).first().method, "DELETE");
    ASSERT_TRUE(reaches(controller, TicketStateStatus::loadedDeleteTicket));
    // The short third page had ended the list, and a deletion must not open it again.
    EXPECT_EQ(controller->pagingController().nextPageKey(), std::nullopt);

    // With true the list still loads, but the delete fails with NoInternetException before a
    // request is sent, as the zero count at the end shows.
    auto offlineHolder = makeController(true);
    serveListPages({listAnswer(rows(1, 5))});
    offlineHolder->getTickets();
    ASSERT_TRUE(reaches(offlineHolder, TicketStateStatus::loadedTickets));
    startDetached(offlineHolder->deleteTicket(3));
    EXPECT_EQ(idsOf(offlineHolder->pagingController()), (std::vector<qint64>{1, 2, 4, 5}));
    ASSERT_TRUE(reaches(offlineHolder, TicketStateStatus::failedDeleteTicket));
    EXPECT_EQ(idsOf(offlineHolder->pagingController()), range(1, 5)) << "back in its place";
    ASSERT_TRUE(offlineHolder->state().failure);
    // The failure holds its error by a base type, so the cast is what tells a missing connection
    // from another error.
    EXPECT_TRUE(dynamic_cast<const NoInternetException*>(offlineHolder->state().failure->error().get()));
    EXPECT_EQ(server.requestCount(detailPath(3)), 0);
}

TEST_F(TicketControllerTest, MarkingAClosedRowStillRebuildsAndAnUnknownIdFails)
{
    serveListPages({listAnswer(rows(1, 3, true))});
    auto controller = makeController();
    controller->getTickets();
    ASSERT_TRUE(reaches(controller, TicketStateStatus::loadedTickets));
    // Delivers what the load still has queued before the record is cleared, so that the list below
    // holds only what markTicketClosed causes.
    QCoreApplication::processEvents();
    statuses.clear();
    controller->markTicketClosed(2);
    QCoreApplication::processEvents();
    // The row was closed already, yet the state passes through initial and back, which makes
    // listeners rebuild even though no value changed.
    EXPECT_EQ(statuses, (std::vector{TicketStateStatus::initial, TicketStateStatus::loadedTickets}));

    serveListPages({listAnswer(rows(1, 3))});
    auto open = makeController();
    open->getTickets();
    ASSERT_TRUE(reaches(open, TicketStateStatus::loadedTickets));
    // Id 2 is at index 1. The row is read from the paging controller, not from the state, to show
    // that the change reaches the object on display.
    open->markTicketClosed(2);
    EXPECT_TRUE(open->pagingController().itemAt(1)->closed.value_or(false)) << "the shown row is the same object";
    // No row has id 99, and the failure is set within the call itself, so no wait is needed.
    open->markTicketClosed(99);
    EXPECT_EQ(open->state().status, TicketStateStatus::failedTickets);
}

TEST_F(TicketControllerTest, DepartmentsGoByTheChosenEntrysIdAndAnEmptyListFails)
{
    // An answer without departments is well formed but leaves nothing to choose, so it counts as a
    // failure and neither the list nor a chosen value is set.
    server.answer(createPath(), ScriptedAnswer::json(200, R"({"data":{"categories":[]}})"));
    auto controller = makeController();
    auto empty = controller->getTicketCategories();
    awaitTask(std::move(empty));
    EXPECT_EQ(controller->state().status, TicketStateStatus::failedCategories);
    EXPECT_FALSE(controller->state().categories);
    EXPECT_FALSE(controller->state().categoryValue);

    // The path serves both the departments and the creation, so the handler tells them apart by
    // method. Ids 1 and 2 carry the same title on purpose: a lookup by title would find id 1.
    server.answerWith(createPath(), [](const RecordedRequest& request) {
        if (request.method == "POST")
            return ScriptedAnswer::json(200, R"({"data":{"category":2,"title":"t","description":"d"}})");
        return ScriptedAnswer::json(
            200, R"({"data":{"categories":[{"id":1,"title":"فنی"},{"id":2,"title":"فنی"},{"id":3,"title":"مالی"}]}})");
    });
    auto loaded = controller->getTicketCategories();
    awaitTask(std::move(loaded));
    ASSERT_EQ(controller->state().status, TicketStateStatus::loadedCategories);
    // The first department is preselected on loading.
    EXPECT_EQ(controller->state().categoryId, 1);
    controller->changeTicketCategory((*controller->state().categories)[1]);
    EXPECT_EQ(controller->state().categoryValue, QStringLiteral("فنی"));
    auto create = controller->createTicket(QStringLiteral(" متن "), QStringLiteral("عنوان"));
    awaitTask(std::move(create));
    EXPECT_EQ(controller->state().status, TicketStateStatus::loadedCreateTickets);
    const RecordedRequest sent = server.requests(createPath()).last();
    // Category 2 proves that the choice travelled by id. The spaces around the description are
    // sent as typed.
    EXPECT_EQ(bodyOf(sent), Json::parse(R"({"category":2,"title":"عنوان","description":" متن "})"));
}

TEST_F(TicketControllerTest, TheConversationOpensWithTheRequestOnlyWhenAnswersCame)
{
    // Left without its outer braces so that it can be joined with an answers list below or sent
    // without one.
    const QByteArray ticket =
        R"("ticket":{"category":{"id":1,"title":"فنی"},"title":"عنوان","description":"متن","image":null,)"
        R"("closed":false,"created":"2026-03-01T10:00:00Z","id":7})";
    server.answerWith(detailPath(7), [ticket](const RecordedRequest& request) {
        if (request.method == "POST")
            return ScriptedAnswer::json(
                200, R"({"data":{"description":"پاسخ","created":null,"is_admin":false,"user":null}})");
        return ScriptedAnswer::json(200, R"({"data":{)" + ticket + R"(,"answers":[]}})");
    });
    auto controller = makeController();
    auto load = controller->getTicketDetail(7);
    awaitTask(std::move(load));
    ASSERT_EQ(controller->state().status, TicketStateStatus::loadedTicketDetail);
    const auto& answers = *controller->state().ticketDetail->answers;
    // The server sent an empty list, so the single entry is the request itself: title and
    // description joined by a line break, the ticket's own creation time, and not from an admin.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->description, QStringLiteral("عنوان\nمتن"));
    EXPECT_EQ(answers[0]->isAdmin, false);
    EXPECT_EQ(answers[0]->created, QStringLiteral("2026-03-01T10:00:00Z"));
    auto reply = controller->replyTicket(QStringLiteral("پاسخ"), 7);
    awaitTask(std::move(reply));
    // Read from the state again, since the reference above was taken before the reply. The opening
    // request and the reply make 2.
    EXPECT_EQ(controller->state().ticketDetail->answers->size(), 2u);

    server.answerWith(detailPath(7), [ticket](const RecordedRequest& request) {
        if (request.method == "POST")
            return ScriptedAnswer::json(200, R"({"data":{"description":"پاسخ"}})");
        // Here the answers key is absent, which is not the same as an empty list: the field stays
        // unset, and a successful reply does not create it.
        return ScriptedAnswer::json(200, R"({"data":{)" + ticket + "}}");
    });
    auto bare = makeController();
    auto loadBare = bare->getTicketDetail(7);
    awaitTask(std::move(loadBare));
    EXPECT_EQ(bare->state().status, TicketStateStatus::loadedTicketDetail);
    EXPECT_FALSE(bare->state().ticketDetail->answers);
    auto replyBare = bare->replyTicket(QStringLiteral("پاسخ"), 7);
    awaitTask(std::move(replyBare));
    EXPECT_EQ(bare->state().status, TicketStateStatus::loadedTicketReply);
    EXPECT_FALSE(bare->state().ticketDetail->answers);
}

TEST_F(TicketControllerTest, CloseAfterAFailedDetailMarksNothing)
{
    // Loading fails with 500 while closing works, so the close has no loaded ticket to mark and
    // must still succeed without making one up.
    server.answerWith(detailPath(7), [](const RecordedRequest& request) {
        if (request.method == "PUT")
            return ScriptedAnswer::json(200, R"({"data":null})");
        return ScriptedAnswer::json(500, R"({"data":null})");
    });
    auto controller = makeController();
    auto load = controller->getTicketDetail(7);
    awaitTask(std::move(load));
    EXPECT_EQ(controller->state().status, TicketStateStatus::failedTicketDetail);
    auto close = controller->closeTicket(7);
    awaitTask(std::move(close));
    EXPECT_EQ(controller->state().status, TicketStateStatus::loadedCloseTicket);
    EXPECT_FALSE(controller->state().ticketDetail);
    EXPECT_EQ(server.requests(detailPath(7)).last().method, "PUT");
}

TEST_F(TicketControllerTest, AnswersOfTheWrongShapeFail)
{
    // Each answer has status 200 and valid JSON but the wrong shape: a list where the reply
    // expects an object, and the text "yes" where closed is a boolean. Both must end in the failed
    // status of their own call.
    server.answerWith(detailPath(7), [](const RecordedRequest& request) {
        if (request.method == "POST")
            return ScriptedAnswer::json(200, R"({"data":[{"description":"x"}]})");
        return ScriptedAnswer::json(200, R"({"data":{"ticket":{"closed":"yes","id":7}}})");
    });
    serveListPages({listAnswer(R"([{"id":1,"closed":"yes"}])")});
    auto controller = makeController();
    auto load = controller->getTicketDetail(7);
    awaitTask(std::move(load));
    EXPECT_EQ(controller->state().status, TicketStateStatus::failedTicketDetail);
    auto reply = controller->replyTicket(QStringLiteral("پاسخ"), 7);
    awaitTask(std::move(reply));
    EXPECT_EQ(controller->state().status, TicketStateStatus::failedTicketReply);
    controller->getTickets();
    ASSERT_TRUE(reaches(controller, TicketStateStatus::failedTickets));
    // The paging controller has to learn of the failure too, not only the state.
    EXPECT_EQ(controller->pagingController().status(), PagingStatus::firstPageError);
    EXPECT_TRUE(model::toText(controller->state()).startsWith(QStringLiteral("TicketState(status: ")));
}

} // namespace
} // namespace zendor::test
