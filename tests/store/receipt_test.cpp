/*
 * Opens the receipt page in a window, lets a scripted loopback server answer its requests, and
 * checks the rows, the paging and the failure screen. The row and page helpers build the JSON
 * body, the controller takes it in through its paging, and the page's list turns that into row
 * widgets. A script has to be set before the page is opened, because opening it already asks for
 * page 1. Answers arrive through the event loop, so the tests poll before they read a state or a
 * widget.
 */
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/retry_button.h"
#include "core/widget/skeleton_list.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/api/receipt_module.h"
#include "features/store/receipt/presentation/receipt_page.h"
#include "features/store/receipt/presentation/receipt_row.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QScrollArea>
#include <QScrollBar>

namespace zendor::test {
using namespace zendor::store;
namespace {

// The price is in thousands: the 2 here is shown as 2,000. Even rows are paid by webgate and odd
// ones by wallet, and ref_id counts up from 1000.
Json receiptRows(int count, const char* type = "increase")
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back(Json{{"customer", 1},
                            {"order", nullptr},
                            {"paid_time", "2024-03-20T10:30:00"},
                            {"pay_type", i % 2 ? "wallet" : "webgate"},
                            {"is_paid", true},
                            {"ref_id", 1000 + i},
                            {"price", 2},
                            {"description", "افزایش موجودی کیف پول"},
                            {"transaction_type", type},
                            {"admin_pay_type", nullptr}});
    }
    return rows;
}

// Without pagination the metadata carries a JSON null, so the client has no last page to go by and
// must judge the end from the number of rows.
QByteArray page(const Json& rows, const Json& pagination = nullptr)
{
    return QByteArray::fromStdString(Json{{"data", rows}, {"metadata", {{"pagination", pagination}}}}.dump());
}

Json pagination(int current, int last)
{
    return Json{{"total", 40}, {"page_size", 20}, {"current_page", current}, {"last_page", last}};
}

class ReceiptTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        receiptServices = wiredLocator({receipt::registerServices});
    }

    // The window owns the page as its child. Opening another page replaces the window and deletes
    // the earlier page with it, so a reference from a former call is dead by then.
    ReceiptPage& openPage()
    {
        controller = receiptServices->get<ReceiptController>();
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        pageWidget = new ReceiptPage(controller, appUtil, window.get());
        pageWidget->setGeometry(window->rect());
        window->show();
        return *pageWidget;
    }

    // The state alone does not tell whether the list has built its widgets yet, so both are polled
    // together.
    bool rowsShown(qsizetype count)
    {
        return eventually([&] {
            return controller->state().is<receipt_state::onResponse>() && pageWidget->list()->builtRowCount() == count;
        });
    }

    void scrollToEnd()
    {
        QScrollBar* bar = pageWidget->list()->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }

    static QString path() { return api("financial/receipt"); }
    // The pages asked for, from the request numbered `from` on.
    QStringList requestedPages(qsizetype from = 0) const
    {
        // The server's log grows over the whole test, so a loop passes the count it had before its
        // own case. A page asked for twice stands twice in the result.
        QStringList pages;
        for (const RecordedRequest& request : server.requests(path()).mid(from))
            pages << request.query.queryItemValue(QStringLiteral("page"));
        return pages;
    }

    WiredLocator receiptServices;
    std::shared_ptr<ReceiptController> controller;
    ReceiptPage* pageWidget = nullptr;
};

TEST_F(ReceiptTest, TheListEndsAfterAShortPageOrTheLastPageAndAsksOnOtherwise)
{
    // A full page is 20 rows. 19 rows end the list although the pagination names 5 pages, and 20
    // rows end it when current and last are both 2. With no pagination a full page leads to one
    // more request, whose empty answer ends the list. On page 1 of 2 the second answer adds its 3
    // rows to the 20, which makes 23.
    const struct {
        const char* name;
        std::vector<QByteArray> answers;
        QStringList pages;
        qsizetype rows;
    } cases[] = {
        {"19 rows", {page(receiptRows(19), pagination(1, 5))}, {"1"}, 19},
        {"20 rows on the last page", {page(receiptRows(20), pagination(2, 2))}, {"1"}, 20},
        {"20 rows without pagination, then none", {page(receiptRows(20)), page(Json::array())}, {"1", "2"}, 20},
        {"20 rows on page 1 of 2",
         {page(receiptRows(20), pagination(1, 2)), page(receiptRows(3), pagination(2, 2))},
         {"1", "2"},
         23},
    };
    for (const auto& c : cases) {
        const qsizetype before = server.requests(path()).size();
        std::vector<ScriptedAnswer> answers;
        for (const QByteArray& body : c.answers)
            answers.push_back(ScriptedAnswer::json(200, body));
        server.answerSequence(path(), answers);
        openPage();
        ASSERT_TRUE(eventually([&] { return controller->state().is<receipt_state::onResponse>(); })) << c.name;
        scrollToEnd();
        ASSERT_TRUE(rowsShown(c.rows)) << c.name;
        scrollToEnd();
        runPostedEvents(); // the view's check for more, which may ask
        // Completed paging alone could be read while a request is still out, and the page list
        // compared next would then miss it or catch it by chance.
        ASSERT_TRUE(eventually([&] {
            return controller->paging().status() == PagingStatus::completed && everyRequestAnswered();
        })) << c.name;
        EXPECT_EQ(requestedPages(before), c.pages) << c.name;
        EXPECT_EQ(controller->paging().status(), PagingStatus::completed) << c.name;
    }
}

TEST_F(ReceiptTest, ACreditShowsAGreenBadgeWithPlusAndABadDateShowsNothing)
{
    // The timestamps carry no offset and are read as local time, so the zone is pinned before the
    // page is built. 20 March 2024 is the first day of 1403 in the Solar Hijri calendar.
    qputenv("TZ", "Asia/Tehran");
    Json rows = receiptRows(1);
    // One row covers three things: the minus sign of a decrease, a date that cannot be parsed, and
    // a null price, which is shown as 0. The untyped row below shows that a missing type also
    // counts as a debit.
    Json debit = receiptRows(1, "decrease")[0];
    debit["paid_time"] = "yesterday";
    debit["price"] = nullptr;
    Json untyped = receiptRows(1)[0];
    untyped["transaction_type"] = nullptr;
    rows.push_back(debit);
    rows.push_back(untyped);
    server.answer(path(), ScriptedAnswer::json(200, page(rows)));
    openPage();
    ASSERT_TRUE(rowsShown(3));
    QList<ReceiptRow*> shown;
    // Rows hidden inside the list are left out. The indexes used below rely on the child order
    // being the order of the rows.
    for (ReceiptRow* row : pageWidget->list()->findChildren<ReceiptRow*>()) {
        if (row->isVisibleTo(pageWidget->list()))
            shown << row;
    }
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0]->amountLabel()->text(), "2,000+");
    EXPECT_EQ(shown[0]->badge()->objectName(), "creditBadge");
    EXPECT_EQ(shown[0]->dateLabel()->text(), "1403/01/01 - 10:30:00");
    EXPECT_EQ(shown[1]->amountLabel()->text(), "0-");
    EXPECT_EQ(shown[1]->badge()->objectName(), "debitBadge");
    EXPECT_TRUE(shown[1]->dateLabel()->text().isEmpty());
    EXPECT_EQ(shown[2]->amountLabel()->text(), "2,000-");
    // The list keeps 10 from every side of its background: no row touches the window's edge.
    const QRect list(pageWidget->list()->mapTo(pageWidget, QPoint()), pageWidget->list()->size());
    const QWidget* background = pageWidget->list()->parentWidget();
    // Both rectangles are mapped to the page's coordinates, otherwise they could not be compared.
    // A 420 by 760 background at the origin would give a 400 by 740 list at (10, 10).
    const QRect inside(background->mapTo(pageWidget, QPoint()), background->size());
    EXPECT_EQ(list, inside.adjusted(10, 10, -10, -10));
    renderToPng(*window, "receipt_page_light");
    // The theme provider is shared by the process, so light mode is put back after the dark
    // picture.
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    QCoreApplication::processEvents();
    renderToPng(*window, "receipt_page_dark");
    AppThemeProvider::instance().setMode(ThemeMode::light);
    qunsetenv("TZ");
}

TEST_F(ReceiptTest, AFailedFirstPageShowsRetryAndTheMessageAndRetryShowsTheSkeleton)
{
    // The delay on the second answer keeps the skeleton on screen long enough for the polling to
    // see it.
    server.answerSequence(path(),
                          {ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"خطا"}}})"),
                           ScriptedAnswer::json(200, page(receiptRows(2))).after(std::chrono::milliseconds(300))});
    openPage();
    ASSERT_TRUE(eventually([&] { return controller->state().is<receipt_state::onError>(); }));
    auto* retry = pageWidget->findChild<RetryButton*>();
    ASSERT_TRUE(eventually([&] { return retry && retry->isVisible(); }));
    retry->click();
    ASSERT_TRUE(eventually([&] {
        auto* skeleton = pageWidget->findChild<SkeletonList*>();
        return skeleton && skeleton->isVisible();
    }));
    ASSERT_TRUE(rowsShown(2));
    // Retry asks for the page that failed, not the one after it.
    EXPECT_EQ(requestedPages(), (QStringList{"1", "1"}));
}

TEST_F(ReceiptTest, APageAlreadyAppendedIsNotAppendedAgainAndAWrongKindFails)
{
    server.answer(path(), ScriptedAnswer::json(200, page(receiptRows(20), pagination(1, 3))));
    openPage();
    ASSERT_TRUE(rowsShown(20));
    controller->getReceipts(1);
    // The state is still onResponse from the first load, so the request count is what shows that
    // the second one went out.
    ASSERT_TRUE(server.waitForRequests(path(), 2));
    ASSERT_TRUE(eventually([&] { return controller->state().is<receipt_state::onResponse>(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->paging().itemCount(), 20);

    server.answer(path(), ScriptedAnswer::json(200, R"({"data":{"price":2}})"));
    controller->getReceipts(2);
    ASSERT_TRUE(eventually([&] { return controller->state().is<receipt_state::onError>(); }));
    const auto* failed = controller->state().as<receipt_state::onError>();
    // typeid compares the exact dynamic type: an exception derived from AppException would fail
    // here. The 20 rows loaded earlier outlive the failure.
    EXPECT_EQ(typeid(*failed->error.error()), typeid(AppException));
    EXPECT_EQ(controller->paging().itemCount(), 20);
}

} // namespace
} // namespace zendor::test
