/*
 * Operates the real cart page inside a navigator, with a scripted server behind it, and checks
 * what the user sees and what the page returns when it closes. open() scripts the cart, pushes the
 * page and waits until its load has ended; waitForResult() runs alongside and stores the popped
 * value once the page is gone. Tests then swipe rows, press dialog actions or use the coupon and
 * payment sheets. Animations follow a clock the test advances, while states and network answers
 * need the event loop, so most steps wait with eventually() before they check.
 */
#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/app_text_field.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/primary_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/swipe_to_dismiss_row.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/api/payment_module.h"
#include "features/store/cart/presentation/cart_footer.h"
#include "features/store/cart/presentation/cart_page.h"
#include "features/store/cart/presentation/coupon_code_sheet.h"
#include "features/store/payment/presentation/payment_controller.h"
#include "features/store/payment/presentation/payment_sheet_content.h"
#include "tests/store/cart_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <QTest>

namespace zendor::test {
using namespace zendor::store;
namespace {

using namespace std::chrono_literals;

class CartPageTest : public CartFixture {
protected:
    void SetUp() override
    {
        CartFixture::SetUp();
        // Keeps the controller that the page is about to receive, so a test can read and drive the
        // very object the page shows. Opening another page replaces it.
        locator.registerFactory<CartController>([this](ServiceLocator&) {
            controller = makeController();
            return controller;
        });
        // The blank page at "/" lies under the cart page, so that the cart has something to return
        // to when it is popped.
        navigatorWith({
            {QStringLiteral("/"),
             [](const RouteArguments&) -> PageBuilder { return [](RouteScope&) { return new QWidget; }; }},
            {routes::cartPage,
             [this](const RouteArguments&) -> PageBuilder {
                 return [this](RouteScope& scope) { return new CartPage(scope.holder<CartController>(), appUtil); };
             }},
        });
        navigator->pushNamed(QStringLiteral("/"));
    }

    // A page still open completes its waiter when the navigator goes; that resumption is
    // queued, so it must run while this fixture lives, not inside the next test.
    void TearDown() override
    {
        window.reset();
        // Where the test already closed its page this holds at once; otherwise it waits for
        // waitForResult() to resume.
        EXPECT_TRUE(eventually([&] { return closed; }));
        CartFixture::TearDown();
    }

    // Opens the page over the given cart; the page's pop value lands in result.
    CartPage* open(const char* cart = kThreeRowCart)
    {
        // Scripted before the push, because the page starts loading when it opens.
        server.answer(cartPath(), ScriptedAnswer::json(200, cart));
        // Runs up to the wait for the page's result and then returns here, with the page already
        // pushed.
        startDetached(waitForResult());
        auto* page = qobject_cast<CartPage*>(navigator->currentContent());
        EXPECT_TRUE(page);
        // The page shows what the controller holds once its states were delivered.
        EXPECT_TRUE(eventually([&] {
            const CartStateStatus status = controller->state().status;
            // A failed load ends the wait as well; only the two states before an outcome keep it
            // going.
            return status != CartStateStatus::initial && status != CartStateStatus::loadingItems;
        }));
        QCoreApplication::processEvents();
        return page;
    }

    QCoro::Task<> waitForResult()
    {
        auto push = navigator->pushNamedForResult(routes::cartPage);
        popped = co_await std::move(push);
        // Set after popped, since tests wait for closed and then read the result.
        closed = true;
    }

    // Empty when the page closed without handing anything back, which is how it reports that
    // nothing was removed or bought.
    std::optional<CartPageResult> result() const
    {
        if (!popped.isValid())
            return std::nullopt;
        return popped.value<CartPageResult>();
    }

    // Drags the row away; it slides out on the system clock and then asks to confirm.
    void swipeAway(SwipeToDismissRow* row)
    {
        // Context object of the connection: when it goes out of scope the connection ends, so the
        // lambda cannot touch the local counter afterwards.
        QObject watching;
        int asked = 0;
        QObject::connect(&OverlayHost::of(window.get()), &OverlayHost::routePushed, &watching, [&asked] { ++asked; });
        row->beginDrag(400);
        row->endDrag(100);
        clock.advance(500ms);
        // Waiting for a newly pushed route proves that this swipe raised the question. An ASSERT
        // in a helper leaves only the helper, so callers assert pressAction() themselves.
        ASSERT_TRUE(eventually([&] { return asked == 1; }));
    }

    // Presses the dialog action titled title.
    bool pressAction(const QString& title)
    {
        // Looks only in the topmost route, so a button with the same title on the page below is
        // not pressed. Gives false if no route is open or the title is missing, which lets a
        // caller poll it until the dialog appears.
        OverlayRoute* top = OverlayHost::of(window.get()).top();
        if (!top)
            return false;
        for (auto* button : top->findChildren<PrimaryButton*>()) {
            if (button->options().title == title) {
                button->click();
                // Leaves the loop right after the click, which may close the dialog that owns the
                // remaining buttons.
                return true;
            }
        }
        return false;
    }

    // Writes the window as <name>_light and <name>_dark; leaves the light theme.
    void renderThemes(const QString& name)
    {
        for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
            AppThemeProvider::instance().setMode(mode);
            QCoreApplication::processEvents();
            renderToPng(*window, name + QLatin1Char('_') + themeModeName(mode));
        }
    }

    QString snackBarMessage() { return SnackBarHost::of(window.get(), clock).currentMessage(); }

    std::shared_ptr<CartController> controller; // the latest page's
    QVariant popped;
    // A test that opens a second page must reset this first, or its wait for the closing would end
    // at once.
    bool closed = false;
};

TEST_F(CartPageTest, LeavingUntouchedReturnsNothingAndEscapeGoesThroughLeave)
{
    open();
    QTest::keyClick(navigator, Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return closed; }));
    EXPECT_FALSE(result());
}

TEST_F(CartPageTest, TwoDeletedRowsReturnInDeletionOrderWithTheirTypes)
{
    CartPage* page = open();
    server.answer(api("financial/list/12"), ScriptedAnswer::json(200, "{}"));
    server.answer(api("financial/list/11"), ScriptedAnswer::json(200, "{}"));
    // Row 12 at index 1 goes first, then row 11 at index 0, so the expected result is the reverse
    // of the order in the cart.
    const struct {
        std::size_t index;
        const char* path;
    } deletions[] = {{1, "financial/list/12"}, {0, "financial/list/11"}};
    std::size_t left = 3;
    for (const auto& deletion : deletions) {
        swipeAway(page->rows().at(deletion.index));
        // Back with the confirmation open closes neither the dialog nor the page.
        QTest::keyClick(navigator, Qt::Key_Escape);
        // Shows that the page is still open; the pressAction() that follows shows the same for the
        // dialog.
        EXPECT_FALSE(closed);
        ASSERT_TRUE(pressAction(QStringLiteral("بله")));
        ASSERT_TRUE(eventually([&] { return server.requestCount(api(deletion.path)) == 1; }));
        // The next swipe waits for this deletion: one meanwhile would spring back.
        ASSERT_TRUE(eventually([&] { return controller->state().status == CartStateStatus::loadedDelete; }));
        QCoreApplication::processEvents(); // the rows are rebuilt for the delivered state
        --left;
        ASSERT_TRUE(eventually([&] { return page->rows().size() == left; }));
    }
    EXPECT_EQ(page->footer()->totalText(), QStringLiteral("0 تومان")); // the exam row left costs 0
    // The exam row is still in the cart, so the result must hold just the two deleted rows.
    page->leaveCartPage();
    ASSERT_TRUE(eventually([&] { return closed; }));
    const std::vector<CartItemRef> expected{{BuyItemType::subscribePack, 7}, {BuyItemType::quizPackage, 501}};
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->removed, expected);
    EXPECT_TRUE(result()->bought.empty());
}

// With the keyboard alone: a row shows its ring when Tab reaches it, Delete removes it, and the
// focus goes on to the next row, ring and all, not to the page's back arrow.
TEST_F(CartPageTest, DeleteOnAFocusedRowMovesTheFocusToTheNextRow)
{
    server.answer(api("financial/list/11"), ScriptedAnswer::json(200, "{}"));
    window->activateWindow();
    // Qt reports a focus widget only for the active window, so the focus checks mean nothing until
    // the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    CartPage* page = open();
    // Copes with a null control and with a control that has no ring; both count as not shown.
    const auto ringShownOn = [](const QWidget* control) {
        const auto* ring = control ? control->findChild<QWidget*>(QStringLiteral("focusRing")) : nullptr;
        return ring && ring->isVisible();
    };
    SwipeToDismissRow* first = page->rows().front();
    // The limit of ten ends the loop if Tab never reaches the row.
    for (int tabs = 0; tabs < 10 && !first->hasFocus(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(first->hasFocus()) << "Tab never reaches the first row";
    EXPECT_TRUE(ringShownOn(first)) << "the focused row shows no ring";

    // The key leads to the same question as a swipe, so the slide has to be run through on the
    // clock before the dialog can be expected.
    QTest::keyClick(first, Qt::Key_Delete);
    clock.advance(500ms);
    ASSERT_TRUE(eventually([&] { return OverlayHost::of(window.get()).top() != nullptr; })) << "no question asked";
    ASSERT_TRUE(pressAction(QStringLiteral("بله")));
    ASSERT_TRUE(eventually([&] { return controller->state().status == CartStateStatus::loadedDelete; }));
    QCoreApplication::processEvents(); // the rows are rebuilt for the delivered state
    ASSERT_TRUE(eventually([&] { return page->rows().size() == 2u; }));

    // Asked for anew, because the rows were rebuilt and the focus has moved to another widget. Row
    // 12 follows the deleted row 11, and its accessible name is its item title.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->accessibleName(), QStringLiteral("اشتراک طلایی"))
        << "the focus went to " << focused->metaObject()->className();
    EXPECT_TRUE(ringShownOn(focused)) << "the row the focus went to shows no ring";
}

TEST_F(CartPageTest, CancelSpringsBackAndAFailedDeletionBringsTheRowBack)
{
    CartPage* page = open();
    swipeAway(page->rows().front());
    ASSERT_TRUE(pressAction(QStringLiteral("منصرف شدم")));
    ASSERT_TRUE(eventually([&] { return page->rows().front()->offset() == 0; }));
    EXPECT_DOUBLE_EQ(page->rows().front()->offset(), 0);

    server.answer(api("financial/list/11"),
                  ScriptedAnswer::json(400, R"({"metadata":{"error":{"detail":"حذف ممکن نیست"}}})"));
    swipeAway(page->rows().front());
    ASSERT_TRUE(pressAction(QStringLiteral("بله")));
    // The row disappears on confirmation, before the server has answered; the refusal then brings
    // it back and shows the server's own message.
    EXPECT_EQ(page->rows().size(), 2u);
    ASSERT_TRUE(eventually([&] { return page->rows().size() == 3u; }));
    EXPECT_EQ(snackBarMessage(), QStringLiteral("حذف ممکن نیست"));
}

TEST_F(CartPageTest, EmptyingReturnsEveryRowAndAnEmptyCartLeavesAtOnce)
{
    CartPage* page = open();
    server.answer(api("financial/list/delete"), ScriptedAnswer::json(200, "{}"));
    page->clearButton()->click();
    ASSERT_TRUE(eventually([&] { return closed; }));
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->removed.size(), 3u);

    // The second page in this test needs a fresh flag; popped needs no reset, as the next closing
    // overwrites it.
    closed = false;
    page = open(R"({"data":{"item_list":[]}})");
    EXPECT_TRUE(page->placeholder());
    renderThemes(QStringLiteral("cart_page_empty"));
    page->clearButton()->click();
    ASSERT_TRUE(eventually([&] { return closed; }));
    EXPECT_FALSE(result());
    // The one request is from the full cart; emptying an empty cart closes the page without asking
    // the server.
    EXPECT_EQ(server.requestCount(api("financial/list/delete")), 1);
}

TEST_F(CartPageTest, ItemCouponStrikesTheRowAndTotalAndRemovingItRestoresThem)
{
    CartPage* page = open();
    renderThemes(QStringLiteral("cart_page_rows"));
    server.answer(api("financial/cart/coupon-card"),
                  ScriptedAnswer::json(200, R"({"data":{"item_id":501,"item_type":"quiz_package","item_price":200,
                      "coupon_code_discount":50}})"));
    page->footer()->couponButton()->click();
    auto* sheet = window->findChild<CouponCodeSheet*>();
    ASSERT_TRUE(sheet);
    sheet->confirm(); // spaces only: no request
    EXPECT_EQ(server.requestCount(api("financial/cart/coupon-card")), 0);

    page->footer()->couponButton()->click();
    QCoreApplication::processEvents();
    // A closed sheet is deleted later through the event queue. Delivering that deletion now keeps
    // findChild() from returning the old sheet, which would still be a child of the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the first sheet, closed
    sheet = window->findChild<CouponCodeSheet*>();
    ASSERT_TRUE(sheet);
    sheet->field()->setText(QStringLiteral(" OFF "));
    sheet->confirm();
    ASSERT_TRUE(eventually([&] { return page->footer()->couponControl() == CartFooter::CouponControl::removeLink; }));
    QCoreApplication::processEvents();
    // The coupon lowers row 501 from 250 to 200 thousand, so 350,000 stays as the total, 300,000
    // is payable and the message names the difference of 50,000.
    EXPECT_EQ(page->footer()->totalText(), QStringLiteral("350,000 تومان"));
    EXPECT_EQ(page->footer()->payableText(), QStringLiteral("300,000 تومان"));
    EXPECT_EQ(snackBarMessage(), QStringLiteral("تبریک! مبلغ 50,000 تومان کسر شد"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed sheet
    renderThemes(QStringLiteral("cart_page_coupon"));

    page->footer()->removeCouponLink()->click();
    QCoreApplication::processEvents();
    // Without a coupon there is no separate payable amount to show, so its text is empty.
    EXPECT_EQ(page->footer()->payableText(), QString());
    EXPECT_EQ(page->footer()->couponControl(), CartFooter::CouponControl::button);
}

// The server refuses a code for a row no longer in the cart: the code leaves with its row, and
// the footer and the payment sheet show the plain total.
TEST_F(CartPageTest, AnItemCouponLeavesWithItsRow)
{
    CartPage* page = open();
    server.answer(api("financial/cart/coupon-card"),
                  ScriptedAnswer::json(200, R"({"data":{"item_id":501,"item_type":"quiz_package","item_price":200,
                      "coupon_code_discount":50}})"));
    // Applies the coupon through the controller instead of the sheet; the footer must follow the
    // state either way.
    startDetached(controller->checkCartCoupon(QStringLiteral("OFF"), 9));
    ASSERT_TRUE(eventually([&] { return page->footer()->couponControl() == CartFooter::CouponControl::removeLink; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(page->footer()->payableText(), QStringLiteral("300,000 تومان"));

    server.answer(api("financial/list/11"), ScriptedAnswer::json(200, "{}"));
    ASSERT_TRUE(eventually([&] { return page->rows().size() == 3; }));
    swipeAway(page->rows().at(0));
    ASSERT_TRUE(pressAction(QStringLiteral("بله")));
    ASSERT_TRUE(eventually([&] { return server.requestCount(api("financial/list/11")) == 1; }));
    // Deleting the row that carries the coupon ends in deleteCouponCode, not in loadedDelete as
    // for other rows, so waiting for loadedDelete here could miss the end.
    ASSERT_TRUE(eventually([&] { return controller->state().status == CartStateStatus::deleteCouponCode; }));
    QCoreApplication::processEvents(); // the footer follows the delivered state
    EXPECT_TRUE(eventually([&] { return page->rows().size() == 2; }));
    // 350 thousand less the deleted row's full 250, not its discounted 200, leaves 100,000. With
    // the coupon gone this is also the payable amount.
    EXPECT_EQ(page->footer()->totalText(), QStringLiteral("100,000 تومان"));
    EXPECT_EQ(page->footer()->payableText(), QString());
    EXPECT_EQ(page->footer()->couponControl(), CartFooter::CouponControl::button);
    EXPECT_EQ(controller->cartCouponCode(), std::nullopt);
    EXPECT_EQ(controller->payableAmount(), 100000);
}

TEST_F(CartPageTest, AFailedEmptyingStillLeavesAndItsFailureStaysOnScreen)
{
    CartPage* page = open();
    server.answer(api("financial/list/delete"),
                  ScriptedAnswer::json(400, R"({"metadata":{"error":{"detail":"سبد خالی نشد"}}})"));
    page->clearButton()->click();
    ASSERT_TRUE(eventually([&] { return closed; }));
    EXPECT_FALSE(result()) << "nothing left the cart";
    // The message is read after the page has closed: it belongs to the window, so it outlives the
    // page that caused it.
    EXPECT_EQ(snackBarMessage(), QStringLiteral("سبد خالی نشد"));
}

TEST_F(CartPageTest, AFailedLoadOffersRetry)
{
    // open() would script a successful answer for the cart, so this test pushes the page itself.
    // The page stays open until TearDown() closes it.
    server.answer(cartPath(), ScriptedAnswer::json(500, "{}"));
    startDetached(waitForResult());
    auto* page = qobject_cast<CartPage*>(navigator->currentContent());
    // The placeholder is null until the page has something to put in place of the rows, so it is
    // checked before its children are searched.
    ASSERT_TRUE(eventually([&] { return page->placeholder() && page->placeholder()->findChild<RetryButton*>(); }));
    renderThemes(QStringLiteral("cart_page_failed"));
}

TEST_F(CartPageTest, WalletPurchaseOfPlansAndExamsReturnsTheBoughtRowsWithoutDownloads)
{
    CartPage* page = open(R"({"data":{"item_list":[{"id":12,"item_id":7,"item_type":"subscribe_pack",
        "item_title":"اشتراک","item_price":100},{"id":13,"item_id":8,"item_type":"exam","item_price":5}],
        "total_amount":105,"order_id":9}})");
    // This cart has no quiz package, so the page closes by itself after the purchase and no dialog
    // has to be answered.
    startDetached(page->finishCartWalletPurchase());
    ASSERT_TRUE(eventually([&] { return closed; }));
    EXPECT_EQ(snackBarMessage(), QStringLiteral("سبد خرید توسط کاربر خریداری و از اعتبار کسر گردید"));
    // Bought rows come back in cart order, each with its type and item id.
    const std::vector<CartItemRef> bought{{BuyItemType::subscribePack, 7}, {BuyItemType::exam, 8}};
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->bought, bought);
}

TEST_F(CartPageTest, DismissingTheMessageStillReturnsTheBoughtPackages)
{
    CartPage* page = open();
    startDetached(page->finishCartWalletPurchase());
    QCoreApplication::processEvents();
    // Unlike the cart of plans and exams, one with a quiz package opens a dialog after the
    // purchase.
    ASSERT_TRUE(OverlayHost::of(window.get()).top());
    // Escape closes that dialog, and the purchase must still be reported: all three rows return,
    // not only the package.
    QTest::keyClick(navigator, Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return closed; }));
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->bought.size(), 3u);
}

// The pay button hands the payment sheet the order, the payable amount and the cart's code; a
// wallet payment ends in the cart's own finish.
TEST_F(CartPageTest, PayingOpensThePaymentSheetForTheOrderWithTheCartsCode)
{
    // The sheet takes its services from the page's route, as in the application.
    wireFeatures(locator, coreServices(), {payment::registerServices});
    // The wallet starts with 400,000 Toman, enough for the 300,000 due, and is filled before the
    // sheet opens.
    updateWalletInfoBalance(*preferences, 400000, AccountSession::current());

    CartPage* page = open();
    server.answer(api("financial/cart/coupon-card"),
                  ScriptedAnswer::json(200, R"({"data":{"item_id":501,"item_type":"quiz_package","item_price":200,
                      "coupon_code_discount":50}})"));
    page->footer()->couponButton()->click();
    auto* couponSheet = window->findChild<CouponCodeSheet*>();
    ASSERT_TRUE(couponSheet);
    // The digits are Persian here; the payment request further down must carry them as "OFF50".
    couponSheet->field()->setText(QStringLiteral("OFF۵۰"));
    couponSheet->confirm();
    ASSERT_TRUE(eventually([&] { return page->footer()->couponControl() == CartFooter::CouponControl::removeLink; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    page->footer()->payButton()->click();
    QCoreApplication::processEvents();
    auto* sheet = window->findChild<PaymentSheetContent*>();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(page->footer()->payButton()->isEnabled()) << "a second opening would pay the order twice";
    // The code was already entered in the cart, so the sheet offers no field for another one.
    EXPECT_EQ(sheet->couponField(), nullptr);
    // The sheet must ask for the discounted amount, not the cart's total of 350,000.
    EXPECT_TRUE(sheet->priceLabel()->text().contains(QStringLiteral("300,000")));
    server.answer(api("financial/pay-order"), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":100}})"));
    sheet->walletRow()->click();
    ASSERT_TRUE(server.waitForRequests(api("financial/pay-order"), 1));
    EXPECT_EQ(Json::parse(server.requests(api("financial/pay-order")).front().body.toStdString()),
              Json::parse(R"({"order_id":9,"platform":"app","pay_type":"wallet","discount_code":"OFF50"})"));
    // Polls until the dialog that follows the payment is there. The button is clicked once, as the
    // first successful press ends the wait.
    ASSERT_TRUE(eventually([&] { return pressAction(QStringLiteral("بعدا")); }));
    ASSERT_TRUE(eventually([&] { return closed; }));
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->bought.size(), 3u);
    // The answer's wallet_balance of 100 is in thousands and replaces the stored balance, which
    // makes 100000 Toman.
    EXPECT_EQ(walletBalanceToman(*preferences), 100000);
}

} // namespace
} // namespace zendor::test
