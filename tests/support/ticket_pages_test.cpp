/*
 * Drives the ticket screens through a real navigator and window, with the scripted server behind
 * them. ticketNavigator registers the controller factory and the three routes, after which open
 * pushes a page and current finds the one on top. Tests then click, type or drag as a user would
 * and check the widgets, the snack bar and the requests sent. Server answers come through the
 * event loop, so their effects are polled with eventually, while snack bars run on the fixture's
 * clock and are moved on by hand. Several tests also render their screen in both themes and put
 * the shared theme back to light.
 */
#include "core/app/navigation/route_table.h"
#include "core/utils/bidi.h"
#include "core/widget/app_text_field.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/primary_button.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/swipe_to_dismiss_row.h"
#include "core/widget/text_label.h"
#include "features/support/api/routes.h"
#include "features/support/presentation/create_ticket_page.h"
#include "features/support/presentation/ticket_detail_page.h"
#include "features/support/presentation/ticket_list_item.h"
#include "features/support/presentation/ticket_message_item.h"
#include "features/support/presentation/ticket_page.h"
#include "features/support/presentation/ticket_texts.h"
#include "tests/support/tickets_fixture.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QComboBox>
#include <QMouseEvent>

namespace zendor::test {
using namespace zendor::support;
namespace {

using support::TicketStateStatus;
namespace texts = support::ticket_texts;

// Two departments, so that choosing the second one, id 2, can be told from a default of the first.
const QByteArray kDepartments =
    R"({"data":{"categories":[{"id":1,"title":"پشتیبانی فنی"},{"id":2,"title":"امور مالی"}]}})";

// Builds a loaded ticket with one staff answer. The page therefore shows two messages, the request
// and that answer.
QByteArray detailAnswer(int id, bool closed)
{
    // Each arg call fills the lowest marker left, so closed must come before id. The percentage in
    // the text is written as a word, which keeps a stray marker out of it.
    return QStringLiteral(
               R"({"data":{"ticket":{"category":{"id":1,"title":"پشتیبانی فنی"},"title":"دانلود بسته متوقف می شود",)"
               R"("description":"پیشرفت دانلود روی ۴۰ درصد می ماند.","image":null,"closed":%1,)"
               R"("created":"2026-03-01T10:15:30Z","id":%2},"answers":[{"description":"سلام، لطفا برنامه را به روز کنید.",)"
               R"("created":"2026-03-01T12:00:00Z","is_admin":true,"user":{"first_name":"پشتیبانی","last_name":null}}]}})")
        .arg(closed ? "true" : "false")
        .arg(id)
        .toUtf8();
}

// Adds the ticket routes and helpers for looking at the shown page to the fixture, which owns the
// window, navigator, clock and server.
class TicketPagesTest : public TicketsFixture {
protected:
    AppNavigator& ticketNavigator()
    {
        // Pages take their controller from the route scope. Making it through the fixture's
        // makeController ties it to the scripted server and the recorded statuses.
        locator.registerFactory<support::TicketController>([this](ServiceLocator&) { return makeController(); });
        AppNavigator& nav = navigatorWith({
            {routes::ticketPage,
             [this](const RouteArguments&) -> PageBuilder {
                 return [this](RouteScope& scope) {
                     return new support::TicketPage(scope.holder<support::TicketController>(), appUtil);
                 };
             }},
            {routes::createTicketPage,
             [this](const RouteArguments&) -> PageBuilder {
                 return [this](RouteScope& scope) {
                     return new support::CreateTicketPage(scope.holder<support::TicketController>(), appUtil);
                 };
             }},
            {routes::ticketDetailPage,
             [this](const RouteArguments& arguments) -> PageBuilder {
                 // Both values are read before the page is built and captured by copy, because the
                 // inner builder runs later, when the arguments reference may no longer be valid.
                 // The id must be given, the title may be missing.
                 const int id = arguments.at(0).required<int>();
                 const std::optional<QString> title = arguments.at(1).optional<QString>();
                 return [this, id, title](RouteScope& scope) {
                     return new support::TicketDetailPage(scope.holder<support::TicketController>(), id, title,
                                                          appUtil);
                 };
             }},
        });
        return nav;
    }

    template <class Page>
    Page* current()
    {
        // The content may be the page itself or a widget that wraps it. The result is null when
        // the top route shows another kind of page.
        QWidget* content = navigator->currentContent();
        if (auto* page = qobject_cast<Page*>(content))
            return page;
        return content ? content->findChild<Page*>() : nullptr;
    }

    template <class Page>
    Page* open(const QString& route, std::any arguments = {})
    {
        // Events are run once so that the pushed page is in place before it is looked up. Server
        // answers may still be on their way when this returns.
        navigator->pushNamed(route, std::move(arguments));
        QCoreApplication::processEvents();
        return current<Page>();
    }

    QString snackBarMessage() { return SnackBarHost::of(window.get(), clock).currentMessage(); }
    // Lets the shown snack bar's 4 s pass, so the next message shows at once.
    void dismissSnackBar() { clock.advance(std::chrono::seconds(5)); }

    // Presses the dialog's action with that text.
    bool answerDialog(const QString& text)
    {
        // Only the topmost overlay is searched. False means that no overlay is open or that it has
        // no button with that text, so callers assert on it.
        OverlayRoute* top = OverlayHost::of(window.get()).top();
        if (!top)
            return false;
        for (auto* button : top->findChildren<PrimaryButton*>()) {
            if (button->options().title == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                // Lets the dialog's answer reach the code that waits for it before the caller
                // checks the effect.
                QCoreApplication::processEvents();
                return true;
            }
        }
        return false;
    }

    // Rows in child order, which the tests use as list order. Visibility is taken relative to the
    // page, so hidden rows are left out but rows of a page that is itself covered still count.
    static std::vector<support::TicketListItem*> shownRows(QWidget* page)
    {
        std::vector<support::TicketListItem*> rows;
        for (auto* row : page->findChildren<support::TicketListItem*>())
            if (row->isVisibleTo(page))
                rows.push_back(row);
        return rows;
    }

    // Some holder delivered a state of that status.
    bool seen(TicketStateStatus status) const
    {
        // The record grows through the whole test, so a status reached earlier also satisfies
        // this. It proves something new only for a status that has not occurred before.
        return std::find(statuses.cbegin(), statuses.cend(), status) != statuses.cend();
    }

    static bool showsText(QWidget* widget, const QString& text)
    {
        // Matches the whole text of a label, not a part of it, and skips labels hidden within the
        // widget.
        for (auto* label : widget->findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(widget))
                return true;
        return false;
    }
};

TEST_F(TicketPagesTest, AUserWithoutTicketsSeesTheEmptyTextAndTheRowsShowTheirStamp)
{
    serveListPages({listAnswer("[]", std::pair(1, 1))});
    ticketNavigator();
    auto* list = open<support::TicketPage>(routes::ticketPage);
    ASSERT_TRUE(list);
    // Checked before anything waits for the answer, while the first page is still loading.
    EXPECT_TRUE(list->showsFullPageProgress());
    ASSERT_TRUE(eventually([&] { return showsText(list, noItemsFoundText); }));
    EXPECT_TRUE(list->addButton()->isVisible());

    serveListPages({listAnswer(
        R"([{"category":"پشتیبانی فنی","title":"دانلود بسته متوقف می شود","closed":false,)"
        R"("created":"2026-03-01T10:15:30Z","id":1},{"category":"امور مالی",)"
        R"("title":"پرداخت انجام شد ولی بسته فعال نشد","closed":true,"created":"2026-02-11T08:05:09Z","id":2}])")});
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        // The page is closed and opened again in each round, so the list is loaded and its rows
        // are built under the new theme. The first round closes the empty list from above.
        navigator->pop();
        list = open<support::TicketPage>(routes::ticketPage);
        ASSERT_TRUE(eventually([&] { return shownRows(list).size() == 2; }));
        const auto rows = shownRows(list);
        EXPECT_FALSE(rows[0]->showsClosedStamp());
        EXPECT_TRUE(rows[1]->showsClosedStamp());
        // The shown time depends on the machine's time zone, so the expected text is computed with
        // the same function instead of being written out.
        const QString time = support::localTimeText(QStringLiteral("2026-03-01T10:15:30Z"));
        EXPECT_TRUE(showsText(rows[0], leftToRight(time)));
        renderToPng(*window, QStringLiteral("ticket_list_") + model::toText(mode));
    }
    // The theme provider is one instance shared by the whole process, so a dark theme left behind
    // would reach later tests.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

TEST_F(TicketPagesTest, CreateChecksInOrderAndASentTicketReloadsTheList)
{
    serveListPages({listAnswer(rows(1, 2))});
    server.answer(createPath(), ScriptedAnswer::json(200, R"({"data":{"categories":[]}})"));
    ticketNavigator();
    auto* list = open<support::TicketPage>(routes::ticketPage);
    ASSERT_TRUE(eventually([&] { return shownRows(list).size() == 2; }));

    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    auto* create = current<support::CreateTicketPage>();
    ASSERT_TRUE(create);
    ASSERT_TRUE(server.waitForRequests(createPath(), 1));
    // Waits until the empty answer has been handled. Clicking earlier would test a form whose
    // departments are still loading.
    ASSERT_TRUE(eventually([&] { return seen(TicketStateStatus::failedCategories); }))
        << "the empty list of departments";
    create->titleField()->setText(QStringLiteral("عنوان"));
    create->messageField()->setText(QStringLiteral("متن"));
    // Title and message are both filled, so the missing department is the only thing left to
    // complain about.
    QTest::mouseClick(create->sendButton(), Qt::LeftButton);
    EXPECT_EQ(snackBarMessage(), texts::chooseDepartment) << "no departments";
    EXPECT_EQ(create->titleField()->text(), QStringLiteral("عنوان")) << "fields kept";
    navigator->pop();
    QCoreApplication::processEvents();
    // Leaving without sending must not cost another list request: the count is still the 1 from
    // opening.
    EXPECT_EQ(server.requestCount(listPath()), 1) << "back does not reload";

    server.answerWith(createPath(), [](const RecordedRequest& request) {
        return request.method == "POST" ? ScriptedAnswer::json(200, R"({"data":null})")
                                        : ScriptedAnswer::json(200, kDepartments);
    });
    list->openNewTicket();
    create = current<support::CreateTicketPage>();
    ASSERT_TRUE(eventually([&] { return create->departmentMenu()->count() == 2; }));
    // The first entry has both fields blank and still gets the message about the title, which
    // proves the order of the checks. Text made only of spaces counts as empty in either field.
    const struct {
        QString title;
        QString message;
        QString shown;
    } checks[] = {
        {QStringLiteral("   "), QString(), texts::enterTitle},
        {QStringLiteral("عنوان"), QStringLiteral("  "), texts::enterMessage},
    };
    for (const auto& check : checks) {
        // Without this the message from the previous click would still be showing and the next one
        // would not appear at once.
        dismissSnackBar();
        create->titleField()->setText(check.title);
        create->messageField()->setText(check.message);
        QTest::mouseClick(create->sendButton(), Qt::LeftButton);
        EXPECT_EQ(snackBarMessage(), check.shown);
    }
    create->departmentMenu()->setCurrentIndex(1);
    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    emit create->departmentMenu()->activated(1);
    create->messageField()->setText(QStringLiteral("متن پیام"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        QCoreApplication::processEvents();
        renderToPng(*window, QStringLiteral("ticket_create_") + model::toText(mode));
    }
    AppThemeProvider::instance().setMode(ThemeMode::light);
    dismissSnackBar();
    QTest::mouseClick(create->sendButton(), Qt::LeftButton);
    // The same list object must be back on top: the form closes itself after a success and no
    // second list is opened.
    ASSERT_TRUE(eventually([&] { return current<support::TicketPage>() == list; }));
    EXPECT_EQ(snackBarMessage(), texts::created);
    // Index 1 in the menu is the department with id 2.
    EXPECT_EQ(bodyOf(server.requests(createPath()).last()).at("category"), 2);
    // One request from opening the list and one from the reload make 2.
    ASSERT_TRUE(eventually([&] { return server.requestCount(listPath()) == 2; })) << "reloaded from page 1";
}

TEST_F(TicketPagesTest, ClosingATicketStampsItsRowWithoutAReload)
{
    serveListPages({listAnswer(rows(1, 3))});
    // Loading and closing use the same path, so the method decides which answer is given.
    server.answerWith(detailPath(2), [](const RecordedRequest& request) {
        return request.method == "PUT" ? ScriptedAnswer::json(200, R"({"data":null})")
                                       : ScriptedAnswer::json(200, detailAnswer(2, false));
    });
    ticketNavigator();
    auto* list = open<support::TicketPage>(routes::ticketPage);
    ASSERT_TRUE(eventually([&] { return shownRows(list).size() == 3; }));
    // rows(1, 3) has the ids 1, 2 and 3, so index 1 is ticket 2, the one scripted above.
    list->openTicket(list->findChildren<support::TicketListItem*>()[1]->row());
    auto* detail = current<support::TicketDetailPage>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(
        eventually([&] { return detail->conversation()->findChildren<support::TicketMessageItem*>().size() == 2; }));
    EXPECT_TRUE(detail->closeAction()->isVisibleTo(window.get()));

    QTest::mouseClick(detail->closeAction(), Qt::LeftButton);
    ASSERT_TRUE(answerDialog(texts::no));
    // Answering no sends nothing: the 1 is the load of the ticket itself.
    EXPECT_EQ(server.requestCount(detailPath(2)), 1);
    QTest::mouseClick(detail->closeAction(), Qt::LeftButton);
    ASSERT_TRUE(answerDialog(texts::yes));
    // The notice appears only after the PUT has been answered, so it is polled. The close action
    // and the reply row must be gone by then.
    ASSERT_TRUE(eventually([&] { return detail->closedNotice()->isVisibleTo(detail); }));
    EXPECT_FALSE(detail->closeAction()->isVisibleTo(detail));
    EXPECT_FALSE(detail->replyRow()->isVisibleTo(detail));
    detail->leave();
    // The size is tested first, so that index 1 is not read while the list is short. The stamp
    // must come from the local mark, since the request count below stays at 1.
    ASSERT_TRUE(eventually([&] { return shownRows(list).size() == 3 && shownRows(list)[1]->showsClosedStamp(); }));
    EXPECT_EQ(server.requestCount(listPath()), 1);
}

TEST_F(TicketPagesTest, AClosedTicketOffersNoReplyAndRepliesKeepOrClearTheirText)
{
    server.answer(detailPath(5), ScriptedAnswer::json(200, detailAnswer(5, true)));
    ticketNavigator();
    // The title is passed as a plain string here and as an empty optional further down, and the
    // route has to accept both.
    auto* closed = open<support::TicketDetailPage>(
        routes::ticketDetailPage, RouteArgumentList{std::any(5), std::any(QStringLiteral("امور مالی"))});
    ASSERT_TRUE(eventually([&] { return closed->closedNotice()->isVisibleTo(closed); }));
    EXPECT_FALSE(closed->closeAction()->isVisibleTo(closed));
    EXPECT_FALSE(closed->replyRow()->isVisibleTo(closed));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        QCoreApplication::processEvents();
        renderToPng(*window, QStringLiteral("ticket_closed_") + model::toText(mode));
    }
    AppThemeProvider::instance().setMode(ThemeMode::light);
    navigator->pop();

    // Answers are used up in request order: the load, the reply that succeeds, then the reply that
    // fails. An extra request would shift them, which is why the count is checked after loading.
    server.answerSequence(
        detailPath(6),
        {ScriptedAnswer::json(200, detailAnswer(6, false)),
         ScriptedAnswer::json(
             200, R"({"data":{"description":"پیام تازه","created":"2026-03-02T09:00:00Z","is_admin":false}})"),
         ScriptedAnswer::json(500, R"({"data":null})")});
    auto* detail = open<support::TicketDetailPage>(routes::ticketDetailPage,
                                                   RouteArgumentList{std::any(6), std::any(std::optional<QString>())});
    ASSERT_TRUE(
        eventually([&] { return detail->replyRow()->isVisibleTo(detail) && server.requestCount(detailPath(6)) == 1; }));
    ASSERT_TRUE(
        eventually([&] { return detail->conversation()->findChildren<support::TicketMessageItem*>().size() == 2; }));
    dismissSnackBar();
    // A reply of spaces is refused before it is sent. If it went out, it would use up the answer
    // meant for the next reply.
    detail->replyField()->setPlainText(QStringLiteral("   "));
    QTest::mouseClick(detail->sendButton(), Qt::LeftButton);
    EXPECT_EQ(snackBarMessage(), texts::enterReply);

    detail->replyField()->setPlainText(QStringLiteral("پیام تازه"));
    QTest::mouseClick(detail->sendButton(), Qt::LeftButton);
    // The field is cleared only once the server has accepted the reply, so an empty field marks
    // the end of the sending.
    ASSERT_TRUE(eventually([&] { return detail->replyField()->toPlainText().isEmpty(); }));
    const auto bubbles = detail->conversation()->findChildren<support::TicketMessageItem*>();
    // The request, the staff answer and the new reply make 3. The new one must come last and on
    // the user's side.
    ASSERT_EQ(bubbles.size(), 3);
    EXPECT_EQ(bubbles.last()->answer()->description, QStringLiteral("پیام تازه"));
    EXPECT_FALSE(bubbles.last()->isStaff());
    EXPECT_FALSE(detail->showsReplyProgress());
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        QCoreApplication::processEvents();
        renderToPng(*window, QStringLiteral("ticket_conversation_") + model::toText(mode));
    }
    AppThemeProvider::instance().setMode(ThemeMode::light);

    detail->replyField()->setPlainText(QStringLiteral("پیامی که نمی رسد"));
    QTest::mouseClick(detail->sendButton(), Qt::LeftButton);
    // Load, accepted reply and this one make 3. The request being received does not mean that its
    // failure was handled, so the status is awaited next.
    ASSERT_TRUE(eventually([&] { return server.requestCount(detailPath(6)) == 3; }));
    ASSERT_TRUE(eventually([&] { return seen(TicketStateStatus::failedTicketReply); }));
    // The page may react to the failure through posted events. They are run first, so that a field
    // cleared too late would still be noticed below.
    runPostedEvents();
    EXPECT_EQ(detail->replyField()->toPlainText(), QStringLiteral("پیامی که نمی رسد"));
    EXPECT_FALSE(detail->showsReplyProgress());
}

// A mouse event at x of the row the item lies in (the item itself moves while dragged).
void sendAtRowX(support::TicketListItem* item, QEvent::Type type, int rowX, Qt::MouseButton button,
                Qt::MouseButtons buttons)
{
    // Converted anew for each event: a fixed x in the item's own coordinates would drift by the
    // distance the item has already moved. The y value stays at half the item's height.
    const QPointF local = item->mapFromParent(QPointF(rowX, item->height() / 2.0));
    // The global position is derived from the same point, so local and global agree for a handler
    // that reads either one.
    QMouseEvent event(type, local, item->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(item, &event);
}

// Ten pixels in from the right edge of the parent, whose width does not change during the drag. A
// parent 400 wide gives 390.
int dragStart(support::TicketListItem* item)
{
    return item->parentWidget()->width() - 10;
}

// Drags the row from its start side (the right) leftwards by `distance`, as a hand does;
// releases unless asked to hold.
void dragRow(support::TicketListItem* item, int distance, bool release = true)
{
    // The pointer moves in steps of 10, so for a distance of 125 the last move is at 120 and the
    // release lands at 125. Moves name no changed button but keep the left one held, and the
    // release is the reverse.
    const int start = dragStart(item);
    sendAtRowX(item, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int moved = 10; moved <= distance; moved += 10)
        sendAtRowX(item, QEvent::MouseMove, start - moved, Qt::NoButton, Qt::LeftButton);
    if (release)
        sendAtRowX(item, QEvent::MouseButtonRelease, start - distance, Qt::LeftButton, Qt::NoButton);
}

// Ends a drag that dragRow left held. The distance should be the same as there, or the release
// itself would move the pointer.
void releaseRow(support::TicketListItem* item, int distance)
{
    sendAtRowX(item, QEvent::MouseButtonRelease, dragStart(item) - distance, Qt::LeftButton, Qt::NoButton);
}

TEST_F(TicketPagesTest, ASwipedRowAsksFirstAndItsDeletionGoesOutAtOnceEvenWhenThePageLeaves)
{
    serveListPages({listAnswer(rows(1, 4))});
    server.answer(detailPath(2), ScriptedAnswer::json(200, R"({"data":null})"));
    server.answer(detailPath(3), ScriptedAnswer::json(200, R"({"data":null})"));
    ticketNavigator();
    auto* list = open<support::TicketPage>(routes::ticketPage);
    ASSERT_TRUE(eventually([&] { return shownRows(list).size() == 4; }));
    // The item lies directly inside the widget that handles the swipe, and that widget knows the
    // offset and whether a decision is pending.
    auto* swipe = qobject_cast<SwipeToDismissRow*>(shownRows(list)[1]->parentWidget());
    ASSERT_TRUE(swipe);

    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        AppThemeProvider::instance().setMode(mode);
        // Held at a third of the width so that the half-open row can be rendered, then released. A
        // third is short of the threshold, while the three quarters used below are past it.
        dragRow(shownRows(list)[1], swipe->width() / 3, false);
        QCoreApplication::processEvents();
        renderToPng(*window, QStringLiteral("ticket_swipe_") + model::toText(mode));
        releaseRow(shownRows(list)[1], swipe->width() / 3);
        ASSERT_TRUE(eventually([&] { return swipe->offset() == 0; })) << "short of the threshold it slides back";
    }
    AppThemeProvider::instance().setMode(ThemeMode::light);

    dragRow(shownRows(list)[1], swipe->width() * 3 / 4);
    ASSERT_TRUE(eventually([&] { return OverlayHost::of(window.get()).top() != nullptr; }));
    ASSERT_TRUE(answerDialog(texts::changedMind));
    // The row stays aside while the dialog is open. After a refusal it must slide back and stop
    // waiting, otherwise the next drag would start from a row still in use.
    ASSERT_TRUE(eventually([&] { return swipe->offset() == 0 && !swipe->isAwaitingDecision(); }));
    EXPECT_EQ(shownRows(list).size(), 4u);
    EXPECT_EQ(server.requestCount(detailPath(2)), 0);

    dragRow(shownRows(list)[1], swipe->width() * 3 / 4);
    ASSERT_TRUE(eventually([&] { return OverlayHost::of(window.get()).top() != nullptr; }));
    ASSERT_TRUE(answerDialog(texts::yes));
    // Checked without waiting for the server, since the row must not depend on the answer.
    EXPECT_EQ(shownRows(list).size(), 3u) << "the row goes at once";
    // The limit of 900 ms is part of the test: a deletion held back for a second or longer would
    // miss it.
    ASSERT_TRUE(server.waitForRequests(detailPath(2), 1, std::chrono::milliseconds(900))) << "sent at the answer";
    EXPECT_EQ(server.requests(detailPath(2)).first().method, "DELETE");

    // A second list over the first: leaving it right after the answer still deletes.
    auto* second = open<support::TicketPage>(routes::ticketPage);
    // The server script has not changed, so the new list shows all four tickets again, ticket 2
    // included, and index 2 is ticket 3.
    ASSERT_TRUE(eventually([&] { return shownRows(second).size() == 4; }));
    auto* third = shownRows(second)[2];
    ASSERT_EQ(third->row()->id, 3);
    third->setFocus();
    // The Delete key leads to the same question as a swipe, with no drag needed.
    QTest::keyClick(third, Qt::Key_Delete);
    ASSERT_TRUE(eventually([&] { return OverlayHost::of(window.get()).top() != nullptr; }));
    ASSERT_TRUE(answerDialog(texts::yes));
    // The page is closed before anything waits for the request, so the deletion has to outlive the
    // page that asked for it.
    navigator->pop();
    ASSERT_TRUE(server.waitForRequests(detailPath(3), 1));
    EXPECT_EQ(current<support::TicketPage>(), list);
}

// The reply, like every multi-line field, starts its lines at the right edge in right to left.
TEST_F(TicketPagesTest, AReplyStartsAtTheRightEdgeInRightToLeft)
{
    QWidget host;
    host.setLayoutDirection(Qt::RightToLeft);
    auto* reply = new support::ReplyField({});
    // The host takes ownership, so the field is destroyed with it at the end of the test.
    reply->setParent(&host);
    reply->resize(360, reply->height());
    reply->setPlainText(QStringLiteral("پیام تازه"));
    host.show();
    // Only the field is rendered, so the viewport's geometry, which is relative to the field, fits
    // the image as it stands.
    const QImage image = renderToPng(*reply, QStringLiteral("ticket_reply_rtl"));
    const QRect area = reply->viewport()->geometry();
    // Columns that differ from the surface colour count as ink. In an area 340 wide the text has
    // to begin right of column 170 and end right of 324, so it is both in the right half and close
    // to the edge.
    const auto [first, last] = inkColumns(image, area, appThemeOf(reply).colors().surface);
    ASSERT_LE(first, last);
    EXPECT_GT(first, area.width() / 2);
    EXPECT_GT(last, area.width() - 16);
}

// With the keyboard alone: Delete on a row asks in a dialog that takes the focus, shown, and
// Enter on "changed mind" brings the focus back to the row.
TEST_F(TicketPagesTest, DeleteOnARowAsksInADialogThatTakesTheFocus)
{
    serveListPages({listAnswer(rows(1, 4))});
    ticketNavigator();
    // Qt gives keyboard focus only within the active window, so the focus checks below would mean
    // nothing without this wait.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* list = open<support::TicketPage>(routes::ticketPage);
    ASSERT_TRUE(eventually([&] { return shownRows(list).size() == 4; }));
    support::TicketListItem* row = shownRows(list)[2];
    // Each Tab goes to whichever widget has the focus at that moment, so the real focus chain is
    // followed. The limit of 20 turns an unreachable row into a failure instead of an endless
    // loop.
    for (int tabs = 0; tabs < 20 && !row->hasFocus(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(row->hasFocus()) << "Tab never reaches the row";
    // Only a direct child counts, so the ring of a control nested inside is not mistaken for this
    // one's own.
    const auto ringShown = [](const QWidget* control) {
        const auto* ring = control->findChild<QWidget*>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly);
        return ring && ring->isVisible();
    };
    EXPECT_TRUE(ringShown(row)) << "the row shows no ring";

    QTest::keyClick(row, Qt::Key_Delete);
    // Moves the test clock on, which does not advance by itself while the test waits.
    clock.advance(std::chrono::milliseconds(500));
    OverlayRoute* dialog = nullptr;
    // The pointer is assigned inside the condition, so it is the very overlay that ended the wait.
    ASSERT_TRUE(eventually([&] { return (dialog = OverlayHost::of(window.get()).top()) != nullptr; }));
    QWidget* focused = QApplication::focusWidget();
    // The focus must be on a control inside the overlay. The overlay itself having it would leave
    // Enter with nothing to press.
    ASSERT_TRUE(focused && focused != dialog && dialog->isAncestorOf(focused))
        << "the focus is on " << (focused ? focused->metaObject()->className() : "nothing");
    EXPECT_FALSE(focused->accessibleName().isEmpty())
        << "the focus is on an unnamed " << focused->metaObject()->className();
    EXPECT_TRUE(ringShown(focused)) << "the dialog's control shows no ring";

    // Which control gets the focus first is left open: up to five Tabs may lead to the wanted one,
    // found by its accessible name.
    for (int tabs = 0; tabs < 5 && QApplication::focusWidget()->accessibleName() != texts::changedMind; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->accessibleName(), texts::changedMind);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return OverlayHost::of(window.get()).top() == nullptr; }));
    // Polled, because the focus may return only after the overlay has gone.
    EXPECT_TRUE(eventually([&] { return row->hasFocus(); })) << "the focus does not come back to the row";
}

} // namespace
} // namespace zendor::test
