/*
 * Checks the subscription store and the user's own subscriptions against a scripted server, first
 * through the controller alone and then through real widgets and navigation. A test scripts the
 * answer for a path, builds a controller with makeHolder, starts a load and polls with eventually,
 * because answers arrive asynchronously; the script must be in place before the call that sends
 * the request. The small builders at the top make the JSON records and wrap them into answers. The
 * second fixture adds a navigator whose routes record what was pushed, so that tests can check
 * where a page leads.
 */
#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/overlay_host.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/retry_button.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "core/widget/toast_overlay.h"
#include "features/question_bank/api/routes.h"
#include "features/store/api/presentation/cart_page_result.h"
#include "features/store/api/presentation/my_subscription_item.h"
#include "features/store/api/subscriptions_module.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/store/subscriptions/presentation/buy_subscription_page.h"
#include "features/store/subscriptions/presentation/buy_subscription_sheet.h"
#include "features/store/subscriptions/presentation/my_subscription_detail_page.h"
#include "features/store/subscriptions/presentation/my_subscription_lesson_item.h"
#include "features/store/subscriptions/presentation/my_subscription_page.h"
#include "features/store/subscriptions/presentation/subscription_plan_option.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"
#include "tests/store/cart_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace zendor::test {
using namespace zendor::store;
namespace {

const QString kPacks = QStringLiteral("/api/v1/subscribe-packs/list");
const QString kMine = QStringLiteral("/api/v1/user-purchases/subscribe-pack/list/");
const QString kAdd = QStringLiteral("/api/v1/financial/add");

// kPacks has no trailing slash, so one is added here: plansPath(5) is
// "/api/v1/subscribe-packs/list/5".
QString plansPath(int packId)
{
    return kPacks + QStringLiteral("/") + QString::number(packId);
}

Json packRecord(int id)
{
    return Json{{"id", id},
                {"subscribe_pack_name", "رشته " + std::to_string(id)},
                {"subscribe_pack_quiz_count", 40},
                {"user_purchased", false}};
}

// Only the id differs between rows; title, plan and both times are the same for each, and the
// lessons are an empty array rather than null.
Json subscriptionRecord(int id)
{
    return Json{{"id", id},
                {"subscribe_pack", "آزمونهای کارشناسی ارشد - ریاضی"},
                {"created", "2026-01-01T08:00:00.000000+00:00"},
                {"end_time", "2026-02-01T09:47:00.781635+03:30"},
                {"subscribe_plan", "یک ماهه"},
                {"lessons", Json::array()}};
}

// Rows first..first+count-1 of `record`; pagination only when lastPage is given.
ScriptedAnswer page(Json (*record)(int), int first, int count, std::optional<int> current = {},
                    std::optional<int> last = {})
{
    // For example, page(&packRecord, 100, 2, 1, 1) holds the rows 100 and 101 and says it is page
    // 1 of 1.
    Json rows = Json::array();
    for (int id = first; id < first + count; ++id)
        rows.push_back(record(id));
    Json body{{"data", rows}};
    // A caller that gives `last` must give `current` too, as it is dereferenced here. The total is
    // a fixed 61 whatever the number of rows, and the paging test expects that number back.
    // Without `last` the body has no metadata key at all.
    if (last)
        body["metadata"] = {{"pagination", {{"total", 61}, {"current_page", *current}, {"last_page", *last}}}};
    return ScriptedAnswer::json(200, QByteArray::fromStdString(body.dump()));
}

// The plans are sent as a bare array, without the "data" wrapper that page() puts around its rows.
ScriptedAnswer plans(const Json& list)
{
    return ScriptedAnswer::json(200, QByteArray::fromStdString(list.dump()));
}

// The flags are Json rather than bool so that a test can send null for them. The price is sent in
// thousands: a plan sent with 50 is expected back from the controller as 50000.
Json plan(int id, double price, Json purchased = false, Json inCart = false, Json cartRow = nullptr)
{
    return Json{{"id", id},
                {"title", "یک ماهه"},
                {"price", price},
                {"is_added_to_cart", inCart},
                {"item_cart_id", cartRow},
                {"user_purchased", purchased}};
}

class SubscriptionsTest : public CartFixture {
protected:
    void SetUp() override
    {
        CartFixture::SetUp();
        locator.registerInstance<AppUtil>(appUtil);
        // The factory looks into cartServices when a CartService is asked for, not when it is
        // registered here.
        locator.registerFactory<CartService>([this](ServiceLocator&) { return cartServices->get<CartService>(); });
        subscriptionServices = wiredLocator({subscriptions::registerServices});
    }

    // The module's use cases; the holder looks its collaborators up in the test's locator.
    std::shared_ptr<SubscriptionController> makeHolder()
    {
        // Each call builds a new controller, so two holders in one test keep their own state and
        // paging.
        return std::make_shared<SubscriptionController>(subscriptionServices->getShared<GetSubscriptionsUseCase>(),
                                                        subscriptionServices->getShared<GetSubscriptionPlansUseCase>(),
                                                        subscriptionServices->getShared<GetMySubscriptionsUseCase>(),
                                                        locator);
    }

    std::vector<QString> searchesSent(const QString& path) const
    {
        std::vector<QString> searches;
        for (const RecordedRequest& request : server.requests(path))
            searches.push_back(request.query.hasQueryItem(QStringLiteral("search"))
                                   ? request.query.queryItemValue(QStringLiteral("search"))
                                   : QStringLiteral("<none>"));
        return searches;
    }

    // makeHolder resolves from this at each call, so a test that replaces it changes the holders
    // made afterwards, not those already built.
    WiredLocator subscriptionServices;
};

// A list ends when a page brings fewer than 20 rows or when its current page is the last one. So
// 19 rows on page 1 of 4 end it, although pages seem to remain, while 20 rows without pagination
// leave it open because nothing says that the end was reached.
TEST_F(SubscriptionsTest, PacksAndSubscriptionsEndByPageSizeAndPagination)
{
    const struct {
        const char* name;
        int rows;
        std::optional<int> current, last;
        PagingStatus status;
    } cases[] = {
        {"19 rows end", 19, 1, 4, PagingStatus::completed},
        {"20 on the last page end", 20, 3, 3, PagingStatus::completed},
        {"20 without pagination go on", 20, std::nullopt, std::nullopt, PagingStatus::ongoing},
        {"20 before the last page go on", 20, 1, 3, PagingStatus::ongoing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(kPacks, page(&packRecord, 1, c.rows, c.current, c.last));
        server.answer(kMine, page(&subscriptionRecord, 1, c.rows, c.current, c.last));
        auto packs = makeHolder();
        auto mine = makeHolder();
        packs->getSubscriptions();
        mine->loadMySubscriptions();
        // The wait is for the rows, not for the request: the server has the request before the
        // controller has appended anything, and the status is only worth reading after that.
        ASSERT_TRUE(eventually([&] {
            return packs->packsPaging().itemCount() == c.rows && mine->mySubscriptionsPaging().itemCount() == c.rows;
        }));
        EXPECT_EQ(packs->packsPaging().status(), c.status);
        EXPECT_EQ(mine->mySubscriptionsPaging().status(), c.status);
        // The total comes from the pagination, so it stays 0 when the answer carries none.
        EXPECT_EQ(packs->totalCount(), c.last ? 61 : 0);
    }
}

// Null data counts as a successful load with nothing to append. Unlike a short page of 19 rows, it
// does not end the list: the status stays ongoing with 0 items.
TEST_F(SubscriptionsTest, AnAnswerWithoutRowsAppendsNothingAndGoesOn)
{
    server.answer(kPacks, ScriptedAnswer::json(200, R"({"data": null})"));
    auto holder = makeHolder();
    holder->getSubscriptions();
    ASSERT_TRUE(eventually([&] { return holder->state().status == SubscriptionStateStatus::loaded; }));
    EXPECT_EQ(holder->packsPaging().itemCount(), 0);
    EXPECT_EQ(holder->packsPaging().status(), PagingStatus::ongoing);
}

// Persian digits in the search text are turned into Latin ones before sending, so "۱۲" goes out as
// "12" while the letters stay as typed. Without a search the parameter is left out rather than
// sent empty.
TEST_F(SubscriptionsTest, SearchesAreSentLatinAndOnlyWhenGiven)
{
    server.answer(kPacks, page(&packRecord, 1, 3, 1, 1));
    auto holder = makeHolder();
    holder->getSubscriptions();
    ASSERT_TRUE(server.waitForRequests(kPacks, 1));
    // A request seen by the server may still be unanswered. Waiting for the loaded state keeps the
    // second call from falling into the first load, which is the case of the next test.
    ASSERT_TRUE(eventually([&] { return holder->state().status == SubscriptionStateStatus::loaded; }));
    holder->getSubscriptions({.refresh = true, .search = QStringLiteral("پایه ۱۲")});
    ASSERT_TRUE(server.waitForRequests(kPacks, 2));
    EXPECT_EQ(searchesSent(kPacks), (std::vector<QString>{QStringLiteral("<none>"), QStringLiteral("پایه 12")}));
}

TEST_F(SubscriptionsTest, ASearchTypedDuringALoadRunsAfterItAndShowsOnlyItsRows)
{
    // The answer depends on the request: the plain load gets rows 1 to 5 after 300 ms, the search
    // gets rows 100 and 101 at once. The two row counts differ, so the item count tells whose rows
    // are shown.
    server.answerWith(kPacks, [](const RecordedRequest& request) {
        if (request.query.hasQueryItem(QStringLiteral("search")))
            return page(&packRecord, 100, 2, 1, 1);
        return page(&packRecord, 1, 5, 1, 1).after(std::chrono::milliseconds(300));
    });
    auto holder = makeHolder();
    holder->getSubscriptions();
    // Only once the server holds the first request is it certain that the search below is typed
    // during a load.
    ASSERT_TRUE(server.waitForRequests(kPacks, 1));
    holder->getSubscriptions({.refresh = true, .search = QStringLiteral("x")});
    ASSERT_TRUE(server.waitForRequests(kPacks, 2));
    ASSERT_TRUE(eventually([&] { return holder->packsPaging().itemCount() == 2; }));
    EXPECT_EQ(*holder->packsPaging().itemAt(0)->id, 100);
    // Checking the count at once could pass merely because the slow answer was still on its way.
    // After this wait it has been sent and had its chance to add rows.
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(holder->packsPaging().itemCount(), 2) << "the stale page is dropped";
}

TEST_F(SubscriptionsTest, PlansChooseTheFirstAndShowOnlyTheLatestPacks)
{
    // Pack 1 is asked for first but answers 300 ms late, so the answers come in the reverse order
    // of the requests. A controller that simply took the last answer would show pack 1's plans
    // under pack 2.
    server.answer(plansPath(1),
                  plans(Json::array({plan(11, 12.5), plan(12, 30)})).after(std::chrono::milliseconds(300)));
    server.answer(plansPath(2), plans(Json::array({plan(21, 50), plan(22, 90)})));
    auto holder = makeHolder();
    // Detached, so that this load is still running when the one for pack 2 starts.
    startDetached(holder->getSubscriptionPlans(1));
    ASSERT_TRUE(server.waitForRequests(plansPath(1), 1));
    startDetached(holder->getSubscriptionPlans(2));
    ASSERT_TRUE(eventually([&] { return holder->state().status == SubscriptionStateStatus::loadedSubscribePlan; }));
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); })) << "pack 1's late answer comes too";
    ASSERT_TRUE(holder->state().subscribePlans);
    EXPECT_EQ(*holder->state().subscribePlans->front()->id, 21) << "pack 1's late answer is dropped";
    // Nothing was tapped: the first plan of the list is chosen as soon as the plans are loaded.
    EXPECT_EQ(holder->state().subscriptionRadio, 21);
    EXPECT_EQ(holder->state().subscribePlans->front()->price, 50000);

    // A copy of the state to compare with. Choosing the plan that is already chosen, even twice,
    // must neither clear the choice nor change the plans.
    const SubscriptionState before = holder->state();
    holder->selectPlan(21);
    holder->selectPlan(21);
    EXPECT_EQ(holder->state().subscriptionRadio, 21);
    EXPECT_EQ(holder->state().subscribePlans, before.subscribePlans);
}

// The buttons appear only if every plan is known not to be held. One held plan hides them for the
// whole pack, and so does a null flag, which is not read as "not held". The text for an empty list
// belongs to the first case alone; a held plan hides the buttons without showing it.
TEST_F(SubscriptionsTest, ThePlanAreaAndButtonsFollowThePlans)
{
    const struct {
        const char* name;
        Json list;
        bool buttons;
        bool emptyText;
    } cases[] = {
        {"no plans", Json::array(), false, true},
        {"one held", Json::array({plan(1, 10), plan(2, 20, true)}), false, false},
        {"one without the flag", Json::array({plan(1, 10), plan(2, 20, nullptr)}), false, false},
        {"none held", Json::array({plan(1, 12.5), plan(2, 20)}), true, false},
    };
    auto* context = new QWidget(window.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(plansPath(5), plans(c.list));
        auto holder = makeHolder();
        // The sheet is built before the plans are asked for, so its plan area has to follow the
        // controller's state. It gets no parent here, which is why the loop deletes it by hand.
        auto* sheet = new BuySubscriptionSheet({.context = context,
                                                .controller = holder,
                                                .packId = 5,
                                                .packName = QStringLiteral("رشته"),
                                                .locator = &locator});
        startDetached(holder->getSubscriptionPlans(5));
        // Both outcomes end the wait, so a case is judged by the widgets it leaves and not by
        // which of the two statuses was reached.
        ASSERT_TRUE(eventually([&] {
            return holder->state().status == SubscriptionStateStatus::loadedSubscribePlan ||
                   holder->state().status == SubscriptionStateStatus::failedSubscribePlan;
        }));
        // Events still queued by the state change run first, so the lookups below see the finished
        // plan area.
        QCoreApplication::processEvents();
        EXPECT_EQ(sheet->buyButton() != nullptr, c.buttons);
        EXPECT_EQ(sheet->planArea()->findChild<QWidget*>(QStringLiteral("noPlansText")) != nullptr, c.emptyText);
        delete sheet;
    }
}

// In the default window both buttons are drawn, share the row and can be reached with Tab.
TEST_F(SubscriptionsTest, TheTwoButtonsShareTheRowOnScreen)
{
    server.answer(plansPath(5), plans(Json::array({plan(1, 12), plan(2, 20)})));
    auto holder = makeHolder();
    auto* sheet = new BuySubscriptionSheet({.context = window.get(),
                                            .controller = holder,
                                            .packId = 5,
                                            .packName = QStringLiteral("رشته"),
                                            .locator = &locator},
                                           window.get());
    // At a width of 540 two buttons of more than 200 each fit only if they divide the row. A
    // button squeezed to its text or pushed out of the row would fail the width check.
    sheet->resize(540, 400);
    sheet->show();
    startDetached(holder->getSubscriptionPlans(5));
    // The buttons do not exist until the plans have come, so their presence is the sign that the
    // area was built.
    ASSERT_TRUE(eventually([&] { return sheet->buyButton() && sheet->cartButton(); }));
    QCoreApplication::processEvents();
    for (QWidget* button : {static_cast<QWidget*>(sheet->buyButton()), static_cast<QWidget*>(sheet->cartButton())}) {
        EXPECT_GT(button->width(), 200) << button->objectName().toStdString();
        EXPECT_EQ(button->height(), 55);
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_NE(sheet->buyButton()->focusPolicy() & Qt::TabFocus, 0);
    delete sheet;
}

TEST_F(SubscriptionsTest, PricesAreWholeTomanWithTwoSpacesBeforeTheCurrency)
{
    EXPECT_EQ(planPriceText(12500), QStringLiteral("12,500  تومان"));
}

// While the POST for a plan is under way, a second add gives false and sends nothing. The first
// then turns the unknown count into 1 and writes the returned cart row, 77, to the chosen plan.
TEST_F(SubscriptionsTest, TwoQuickAddsSendOnePostAndCountFromNone)
{
    server.answer(plansPath(5), plans(Json::array({plan(51, 10)})));
    // The delay of 200 ms keeps the first POST open while the second add is made. The item id 51
    // is the id of the plan scripted above.
    server.answer(kAdd,
                  ScriptedAnswer::json(200, R"({"data":{"item_type":"subscribe_pack","item_id":51,"item_cart_id":77}})")
                      .after(std::chrono::milliseconds(200)));
    auto holder = makeHolder();
    startDetached(holder->getSubscriptionPlans(5));
    ASSERT_TRUE(eventually([&] { return holder->state().status == SubscriptionStateStatus::loadedSubscribePlan; }));
    auto first = holder->addPlanToCart(51);
    auto second = holder->addPlanToCart(51);
    EXPECT_FALSE(awaitTask(std::move(second)));
    EXPECT_TRUE(awaitTask(std::move(first)));
    EXPECT_EQ(server.requestCount(kAdd), 1);
    EXPECT_EQ(holder->state().cartCount, 1);
    EXPECT_TRUE(holder->chosenPlan()->isAddedToCart.value_or(false));
    EXPECT_EQ(holder->chosenPlan()->itemCartId, 77);
    EXPECT_FALSE(awaitTask(holder->removePlanFromCart(std::nullopt))) << "no cart row, nothing sent";
}

// Both removed and bought items are taken off the count: 5 less 2 removed is 3, and 3 less 3
// bought is 0. A count that was never loaded stays unknown, since there is nothing to subtract
// from.
TEST_F(SubscriptionsTest, TheCountFollowsCartResultsAndNeverGoesBelowZero)
{
    const struct {
        const char* name;
        std::optional<int> start;
        int removed;
        int bought;
        std::optional<int> count;
    } cases[] = {
        {"5 less 2 removed", 5, 2, 0, 3},
        {"2 less 2 removed", 2, 2, 0, 0},
        {"3 bought", 3, 0, 3, 0},
        {"none stays none", std::nullopt, 1, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = makeHolder();
        SubscriptionState counted;
        counted.status = SubscriptionStateStatus::cartCountLoaded;
        counted.cartCount = c.start;
        // The state is set directly, so the starting count needs no request to the server.
        holder->emitState(counted);
        CartPageResult result;
        // The same reference is repeated, so the count goes down by the number of entries and not
        // by the number of distinct items.
        result.removed.assign(static_cast<std::size_t>(c.removed), CartItemRef{BuyItemType::quizPackage, 1});
        result.bought.assign(static_cast<std::size_t>(c.bought), CartItemRef{BuyItemType::quizPackage, 1});
        holder->applyCartResult(result);
        EXPECT_EQ(holder->state().cartCount, c.count);
        // An unknown count is treated as 0 here, so the badge must stay hidden both for none and
        // for 0.
        EXPECT_FALSE(holder->cartCount().showsBadge() && c.count.value_or(0) < 1);
    }
}

// Bought outside the cart, the plan's row leaves the server's cart: the badge reads it there.
TEST_F(SubscriptionsTest, APlanBoughtOutsideTheCartLeavesTheCountToTheServer)
{
    server.answer(QStringLiteral("/api/v1/financial/list"), ScriptedAnswer::json(200, kThreeRowCart));
    auto holder = makeHolder();
    SubscriptionState counted;
    counted.status = SubscriptionStateStatus::cartCountLoaded;
    // The start differs from the three rows that the server's cart will report, so reading 3
    // proves that the count was changed after this point.
    counted.cartCount = 4;
    holder->emitState(counted);
    holder->markPackPurchased(301);
    EXPECT_TRUE(eventually([&] { return holder->state().cartCount == 3; }));
}

// A subscription among the bought items changes which packs are held, so the list is asked for
// again: the second request to kPacks is the proof.
TEST_F(SubscriptionsTest, BoughtPlansReloadThePacks)
{
    server.answer(kPacks, page(&packRecord, 1, 3, 1, 1));
    auto holder = makeHolder();
    holder->getSubscriptions();
    // The first load has to be over, so that the cart result meets a controller at rest and the
    // second request can only come from it.
    ASSERT_TRUE(eventually([&] { return holder->packsPaging().itemCount() == 3; }));
    CartPageResult result;
    result.bought = {{BuyItemType::subscribePack, 301}};
    holder->applyCartResult(result);
    ASSERT_TRUE(server.waitForRequests(kPacks, 2));
}

// Both the query and the titles are compared with Latin digits, so "12" and "۱۲" each find rows 1
// and 2, whichever way the title is written. An empty query keeps every row.
TEST_F(SubscriptionsTest, TheDetailSearchComparesDigitsInLatinBothWays)
{
    const std::vector<MySubscriptionPackageEntity> rows{
        {1, QStringLiteral("بسته 12"), 5}, {2, QStringLiteral("بسته ۱۲"), 5}, {3, QStringLiteral("بسته 3"), 5}};
    const struct {
        const char* query;
        std::vector<qint64> kept;
    } cases[] = {
        {"۱۲", {1, 2}},
        {"12", {1, 2}},
        {"", {1, 2, 3}},
        {"بسته 3", {3}},
    };
    auto holder = makeHolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        // The full rows are handed over with each search, so a narrower result from one case does
        // not limit the next, even though the holder is shared.
        holder->searchItems(MySubscriptionDetailRows::ofPackages(rows), QString::fromUtf8(c.query));
        std::vector<qint64> kept;
        for (const auto& row : *holder->state().searchResponseItems->packages)
            kept.push_back(*row.id);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(SubscriptionsTest, AnUnreadableEndTimeShowsTheLeadAlone)
{
    // The expected text is local time. TZ is set and reread with tzset before an item is built, so
    // the offset +03:30 of the input is also the local one and 09:47 stays 09:47.
    qputenv("TZ", "Asia/Tehran");
    tzset();
    MySubscriptionItem unreadable(QStringLiteral("رشته"), std::nullopt, QStringLiteral("not a time"), {});
    EXPECT_EQ(unreadable.expiryLabel()->text(), QString());
    MySubscriptionItem readable(QStringLiteral("رشته"), QStringLiteral("یک ماهه"),
                                QStringLiteral("2023-09-01T09:47:00.781635+03:30"), {});
    // The day is shown in the Persian calendar, where 2023-09-01 is 1402/06/10, and the fraction
    // of the second is dropped.
    EXPECT_EQ(readable.expiryLabel()->text(), QStringLiteral("1402/06/10 - 09:47:00"));
}

// Pages over a navigator that records what is pushed.
class SubscriptionPagesTest : public SubscriptionsTest {
protected:
    // Most routes here stand in for real pages: they record the push and show an empty widget. The
    // route "/below" records nothing, so it can lie under a page without disturbing the checks on
    // `pushed`. The detail route does both, recording the push and building the real page, which
    // lets a test go on from there.
    AppNavigator& pagesNavigator()
    {
        std::vector<RouteRow> rows;
        const auto recording = [this](const QString& name) {
            return RouteRow{name, [this, name](const RouteArguments& arguments) -> PageBuilder {
                                // The push is recorded when the navigator turns the arguments into
                                // a builder, before a page exists. The name is captured by value
                                // because this function outlives the call that made it.
                                pushed.push_back({name, arguments});
                                return [](RouteScope&) { return new QWidget; };
                            }};
        };
        rows.push_back(recording(routes::subscriptionReviewTestPackage));
        rows.push_back(recording(QStringLiteral("/homePage")));
        rows.push_back(RouteRow{QStringLiteral("/below"), [](const RouteArguments&) -> PageBuilder {
                                    return [](RouteScope&) { return new QWidget; };
                                }});
        rows.push_back(RouteRow{routes::mySubscriptions, [this](const RouteArguments&) -> PageBuilder {
                                    return [this](RouteScope&) {
                                        return new MySubscriptionPage(makeHolder(), false, locator, clock);
                                    };
                                }});
        rows.push_back(RouteRow{routes::mySubscriptionDetail, [this](const RouteArguments& arguments) -> PageBuilder {
                                    pushed.push_back({routes::mySubscriptionDetail, arguments});
                                    // Title and rows are dereferenced, so a push to this route
                                    // must carry both. The third argument may be empty: it is the
                                    // lesson whose packages are shown, and a list of lessons has
                                    // none.
                                    const QString title = *arguments.at(0).optional<QString>();
                                    const auto detailRows = *arguments.at(1).optional<MySubscriptionDetailRows>();
                                    const auto id = arguments.at(2).optional<qint64>();
                                    return [this, title, detailRows, id](RouteScope&) {
                                        return new MySubscriptionDetailPage(makeHolder(), title, detailRows, id,
                                                                            locator);
                                    };
                                }});
        return navigatorWith(std::move(rows));
    }

    // The page on top, whether the navigator shows it bare or wrapped.
    template <class Page>
    Page* shownPage() const
    {
        QWidget* content = navigator->currentContent();
        if (auto* page = qobject_cast<Page*>(content))
            return page;
        // Gives null if the page is neither the content nor inside it, so callers assert on the
        // result before using it.
        return content->findChild<Page*>();
    }

    // In the order of the pushes. A test that runs several cases has to clear it between them.
    std::vector<std::pair<QString, RouteArguments>> pushed;
};

TEST_F(SubscriptionPagesTest, LessonsOpenTheirPackagesAndPackagesTheViewerWithTheLessonId)
{
    AppNavigator& nav = pagesNavigator();
    const MySubscriptionLessonEntity empty{7, QStringLiteral("درس خالی"), 0,
                                           std::vector<MySubscriptionPackageEntity>{}};
    const MySubscriptionLessonEntity full{8, QStringLiteral("ریاضیات"), 9,
                                          std::vector<MySubscriptionPackageEntity>{{601, QStringLiteral("حد"), 3}}};
    // The arguments follow the order in which the detail route reads them: title, rows, lesson id.
    // The id is empty because lessons, not packages, are shown first.
    nav.pushNamed(routes::mySubscriptionDetail,
                  RouteArgumentList{std::any(QStringLiteral("رشته")),
                                    std::any(MySubscriptionDetailRows::ofLessons({empty, full})),
                                    std::any(std::optional<qint64>())});
    auto* lessons = shownPage<MySubscriptionDetailPage>();
    ASSERT_NE(lessons, nullptr);
    lessons->openLesson(empty);
    EXPECT_EQ(pushed.size(), 1U) << "an empty lesson opens nothing";
    lessons->openLesson(full);
    ASSERT_EQ(pushed.size(), 2U);
    // Looked up again, because opening the lesson put a second detail page on top and the earlier
    // pointer still means the one below.
    auto* packages = shownPage<MySubscriptionDetailPage>();
    ASSERT_NE(packages, nullptr);
    packages->openPackage({601, QStringLiteral("حد"), 3});
    ASSERT_EQ(pushed.size(), 3U);
    EXPECT_EQ(pushed.back().first, routes::subscriptionReviewTestPackage);
    // The viewer gets the package id at position 1 and the lesson id at position 2. The ids 601
    // and 8 differ, so swapped arguments would be noticed.
    EXPECT_EQ(pushed.back().second.at(1).optional<qint64>(), 601);
    EXPECT_EQ(pushed.back().second.at(2).optional<qint64>(), 8) << "the lesson's id is the category";
}

TEST_F(SubscriptionPagesTest, BackLeadsHomeOnlyWhenNothingLiesBelow)
{
    server.answer(kMine, page(&subscriptionRecord, 1, 2, 1, 1));
    const struct {
        const char* name;
        bool pageBelow;
        bool home;
        bool escape;
    } cases[] = {
        {"from the purchase result", false, true, false},
        {"from the menu", true, false, false},
        // Escape with the focus in the list, where a user leaves it, does what the arrow does.
        {"Escape from the purchase result", false, true, true},
        {"Escape from the menu", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a home push recorded in the first case would make the "from the menu" case
        // fail.
        pushed.clear();
        AppNavigator& nav = pagesNavigator();
        if (c.pageBelow)
            nav.pushNamed(QStringLiteral("/below"));
        nav.pushNamed(routes::mySubscriptions);
        auto* shown = shownPage<MySubscriptionPage>();
        ASSERT_NE(shown, nullptr);
        if (c.escape) {
            QWidget* list = shown->findChild<QWidget*>(QStringLiteral("mySubscriptionsList"));
            ASSERT_NE(list, nullptr);
            QCoreApplication::processEvents(); // the back action is set once the page is shown
            QTest::keyClick(list, Qt::Key_Escape);
        } else {
            shown->leave();
        }
        QCoreApplication::processEvents();
        const bool home = std::any_of(pushed.begin(), pushed.end(),
                                      [](const auto& push) { return push.first == QStringLiteral("/homePage"); });
        EXPECT_EQ(home, c.home);
        // One page is left either way: the page below after going back to it, or the home page in
        // place of the subscriptions when nothing lay below.
        EXPECT_EQ(nav.depth(), 1);
    }
}

TEST_F(SubscriptionPagesTest, AnOfflineFirstPageShowsTheRetryAndNoMessage)
{
    goOffline();
    // Wired again after going offline and before the push, since the route builds its controller
    // from these services.
    subscriptionServices = wiredLocator({subscriptions::registerServices});
    QStringList shown;
    AppNavigator& nav = pagesNavigator();
    // Connected before the page is pushed, so that a message shown by the very first load would be
    // caught too.
    QObject::connect(&SnackBarHost::of(window.get(), clock), &SnackBarHost::shown, window.get(),
                     [&shown](const QString& message) { shown << message; });
    nav.pushNamed(routes::mySubscriptions);
    auto* page = shownPage<MySubscriptionPage>();
    ASSERT_NE(page, nullptr);
    // Only a visible button counts, as the page may hold a retry button that is hidden.
    const auto retry = [&] {
        for (const RetryButton* button : page->findChildren<RetryButton*>())
            if (button->isVisible())
                return true;
        return false;
    };
    ASSERT_TRUE(eventually(retry)) << "the failed first page offers a retry";
    // A message that was only queued by the failure gets delivered here; otherwise the check for
    // silence could pass too early.
    runPostedEvents();
    EXPECT_EQ(shown, QStringList()) << "offline, the list says nothing";
    for (const ToastOverlay* toast : window->findChildren<ToastOverlay*>())
        EXPECT_TRUE(toast->isRemoved()) << toast->message().toStdString();
}

TEST_F(SubscriptionPagesTest, TheEmbeddedPageHasNoAppBarAndStillPages)
{
    // A full page of 20 rows, page 1 of 2, so the list still has more to load.
    server.answer(kMine, page(&subscriptionRecord, 1, 20, 1, 2));
    // Replaces the fixture's window; the old one is destroyed together with its child widgets.
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    auto* page = new MySubscriptionPage(makeHolder(), true, locator, clock, window.get());
    window->show();
    page->setGeometry(0, 0, 420, 700);
    page->show();
    EXPECT_EQ(page->appBar(), nullptr);
    EXPECT_EQ(page->searchField(), nullptr);
    ASSERT_TRUE(server.waitForRequests(kMine, 1));
    ASSERT_TRUE(eventually([&] { return page->list()->builtRowCount() > 0; }));
    delete page;
}

TEST_F(SubscriptionsTest, ScreensInBothThemes)
{
    server.answer(kPacks, page(&packRecord, 1, 6, 1, 1));
    server.answer(kMine, page(&subscriptionRecord, 1, 4, 1, 1));
    // Plan 11 is held, so the sheet is drawn in the state without buttons.
    server.answer(plansPath(1), plans(Json::array({plan(11, 12.5, true), plan(12, 30), plan(13, 55)})));
    server.answer(QStringLiteral("/api/v1/financial/list"), ScriptedAnswer::json(200, kThreeRowCart));
    const std::vector<MySubscriptionLessonEntity> lessons{
        {100, QStringLiteral("ریاضیات"), 12, std::vector<MySubscriptionPackageEntity>{{601, QStringLiteral("حد"), 3}}},
        {101, QStringLiteral("فیزیک"), 4, std::nullopt}};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("_light") : QStringLiteral("_dark");
        // The mode is set before the window and its pages are built, so each picture is made from
        // widgets created under that theme.
        AppThemeProvider::instance().setMode(mode);
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        window->setLayoutDirection(Qt::RightToLeft);
        auto* store = new BuySubscriptionPage(makeHolder(), locator, clock, window.get());
        store->setGeometry(window->rect());
        window->show();
        ASSERT_TRUE(eventually([&] { return store->list()->builtRowCount() == 6; }));
        renderToPng(*window, QStringLiteral("subscription_store") + suffix);
        // The pack's id has to be 1, because plans are scripted for that pack alone.
        store->openPack(std::make_shared<SubscriptionPackEntity>(
            SubscriptionPackEntity{1, QStringLiteral("آزمونهای کارشناسی ارشد - ریاضی"), 40, true}));
        ASSERT_TRUE(eventually([&] { return window->findChild<SubscriptionPlanOption*>() != nullptr; }));
        runPostedEvents();
        renderToPng(*window, QStringLiteral("subscription_sheet") + suffix);
        delete store;
        // The sheet lives in the window's overlay host and not in the store page, so deleting the
        // page is not enough to keep it out of the next picture.
        OverlayHost::of(window.get()).popTop();

        auto* mine = new MySubscriptionPage(makeHolder(), false, locator, clock, window.get());
        mine->setGeometry(window->rect());
        mine->show();
        ASSERT_TRUE(eventually([&] { return mine->list()->builtRowCount() == 4; }));
        renderToPng(*window, QStringLiteral("my_subscriptions") + suffix);
        delete mine;

        auto* detail = new MySubscriptionDetailPage(makeHolder(), QStringLiteral("آزمونهای کارشناسی ارشد - ریاضی"),
                                                    MySubscriptionDetailRows::ofLessons(lessons), std::nullopt, locator,
                                                    window.get());
        detail->setGeometry(window->rect());
        detail->show();
        // No wait for the server is needed: the detail page is given its rows directly.
        QCoreApplication::processEvents();
        renderToPng(*window, QStringLiteral("my_subscription_detail") + suffix);
        delete detail;
    }
    // The theme provider is one instance for the whole process, so tests that run later would
    // otherwise start in dark mode.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

// A plan row is one choice among the plans for screen readers, checked when the group value is its id.
TEST(SubscriptionPlanRow, IsReportedAsARadioButton)
{
    for (const std::optional<qint64> groupValue : {std::optional<qint64>(11), std::optional<qint64>(12)}) {
        SubscriptionPlanOption option(11, QStringLiteral("سه ماهه"), 12500, false, groupValue, {});
        // The role is asked of the radio button inside the row, which is the widget that carries
        // it, and not of the row itself.
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(option.findChild<QRadioButton*>());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->role(), QAccessible::RadioButton);
        // The row's id is 11, so it is checked for the group value 11 and unchecked for 12.
        EXPECT_EQ(row->state().checked, groupValue == 11);
    }
}

} // namespace
} // namespace zendor::test
