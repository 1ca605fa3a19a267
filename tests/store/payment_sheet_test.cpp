/*
 * Drives the payment sheet by typing and clicking, then checks the requests, the stored wallet
 * balance, the opened addresses, the snack bars and the toasts. SetUp wires the services and opens
 * a window; a test then describes a sheet with packageSheet, shows it with open and may apply a
 * coupon before it taps a row. Server calls run in real time and need waiting for, while the
 * closing of a sheet follows the test clock, which has to be advanced by hand. Sheet amounts are
 * whole toman; balances and prices in JSON are thousands of toman.
 */
#include "core/widget/app_text_field.h"
#include "core/widget/overlay_host.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "core/widget/toast_overlay.h"
#include "features/store/api/payment_module.h"
#include "features/store/api/presentation/payment_sheet.h"
#include "features/store/api/presentation/wallet_charge_sheet.h"
#include "features/store/cart/presentation/cart_row.h"
#include "features/store/payment/presentation/payment_controller.h"
#include "features/store/payment/presentation/payment_sheet_content.h"
#include "features/store/presentation/busy_button.h"
#include "features/store/wallet/presentation/wallet_charge_content.h"
#include "tests/store/wallet_fixture.h"
#include "tests/test_support/render_to_png.h"

#include <algorithm>

namespace zendor::test {
using namespace zendor::store;
namespace {

const QString kDirectPay = QStringLiteral("/api/v1/financial/direct-pay");
const QString kPayOrder = QStringLiteral("/api/v1/financial/pay-order");
const QString kCoupon = QStringLiteral("/api/v1/financial/coupon-card");

// The payment sheet over an opener page, with the real payment and wallet chains against the
// loopback server.
class PaymentSheetTest : public WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        // Gateway addresses are recorded by this launcher, so tests can count what was opened.
        installUrlLauncher(launcher);
        rebuildRepositories();
        // The factory looks in paymentServices when it is called, so controllers made after
        // rebuildRepositories come from the new wiring. Only weak pointers are kept: a shared one
        // would keep the controller alive and the test of its release could never pass.
        locator.registerFactory<PaymentController>([this](ServiceLocator&) {
            auto controller = paymentServices->get<PaymentController>();
            paymentControllers.push_back(controller);
            return controller;
        });
        // A balance of 7,000 toman in preferences therefore shows that the wallet was read again,
        // since no payment answer in this file carries 7.
        server.answer(walletPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":7}})"));
        newWindow();
    }

    void TearDown() override
    {
        // The launcher is installed outside the fixture's own members, so it has to be taken out
        // before the next test.
        installUrlLauncher(nullptr);
        WalletFixture::TearDown();
    }

    // Both chains take the current connection gate.
    void rebuildRepositories()
    {
        rebuildRepository();
        // Services wired earlier keep the gate they were built with, so this must follow every
        // change of the connection.
        paymentServices = wiredLocator({payment::registerServices});
    }

    // A fresh window with an opener page, so each case has its own messages.
    void newWindow()
    {
        // Replacing the window destroys the old one with its opener and sheet, and the QPointers
        // to them become null. References to an earlier sheet must not be used after this call.
        // Preferences, scripted answers and request counts stay as they were.
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        window->setAutoFillBackground(true);
        opener = new QWidget(window.get());
        opener->resize(window->size());
        window->show();
        // Cleared after the old window is gone and before the new host is connected, so the list
        // holds messages of the new window alone.
        snackBars.clear();
        // The window is the context object of the connection, so the connection ends with it.
        QObject::connect(&SnackBarHost::of(window.get(), clock), &SnackBarHost::shown, window.get(),
                         [this](const QString& message) { snackBars << message; });
    }

    // Describes a quiz package with a coupon field, priced in whole toman. Tests change the copy
    // they get before opening it; the callbacks and pointers refer to the fixture, which outlives
    // the sheet.
    PaymentSheet packageSheet(qint64 amount)
    {
        PaymentSheet sheet;
        sheet.context = opener;
        sheet.onWalletPaid = [this] { ++walletPaid; };
        sheet.amount = amount;
        sheet.id = 502;
        sheet.categoryId = 101;
        sheet.buyItemType = BuyItemType::quizPackage;
        sheet.showCoupon = true;
        sheet.locator = &locator;
        sheet.clock = &clock;
        return sheet;
    }

    PaymentSheetContent& open(const PaymentSheet& sheet)
    {
        showPaymentSheet(sheet);
        // The sheet is looked up among the window's children because showPaymentSheet is not asked
        // for it. The helpers that work on content, such as applyCoupon, need this call first.
        QCoreApplication::processEvents();
        content = window->findChild<PaymentSheetContent*>();
        EXPECT_NE(content, nullptr);
        return *content;
    }

    // A closed sheet is hidden at once and deleted later.
    bool sheetShown() const
    {
        const auto sheets = window->findChildren<PaymentSheetContent*>();
        // Finding a child is not enough, as a closed sheet can still be in the tree; visibility
        // tells the two apart.
        return std::any_of(sheets.begin(), sheets.end(), [](const QWidget* sheet) { return sheet->isVisible(); });
    }

    void closeSheet()
    {
        // Takes away whatever overlay is on top, so it closes a charge sheet as well as a payment
        // sheet.
        OverlayHost::of(window.get()).popTop();
        QCoreApplication::processEvents();
    }

    // Types a code, confirms it and waits for the answer to be delivered.
    void applyCoupon(const char* answer, const QString& code = QStringLiteral("TAKHFIF10"))
    {
        server.answer(kCoupon, ScriptedAnswer::json(200, answer));
        // Taken before the click, so that coupon checks made earlier in the same test are not
        // counted as this one.
        const qsizetype before = server.requests(kCoupon).size();
        content->couponField()->setText(code);
        content->confirmCouponButton()->button()->click();
        // A failed ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(server.waitForRequests(kCoupon, static_cast<int>(before) + 1));
        // The request having arrived says nothing about its answer; the button stays busy until
        // the check is over, and only then can prices and messages be compared.
        ASSERT_TRUE(eventually([&] { return !content->confirmCouponButton()->isBusy(); }));
        QCoreApplication::processEvents();
    }

    QStringList toasts() const
    {
        QStringList shown;
        for (const auto* toast : window->findChildren<ToastOverlay*>()) {
            // A removed toast can still be a child of the window, so it is skipped by its state.
            if (!toast->isRemoved())
                shown << toast->message();
        }
        return shown;
    }

    void renderBothThemes(const char* name)
    {
        QCoreApplication::processEvents();
        renderToPng(*window, QString::fromLatin1(name) + QStringLiteral("_light"));
        AppThemeProvider::instance().setMode(ThemeMode::dark);
        QCoreApplication::processEvents();
        renderToPng(*window, QString::fromLatin1(name) + QStringLiteral("_dark"));
        // The theme provider is one shared instance; left dark, it would change the rendering of
        // later tests.
        AppThemeProvider::instance().setMode(ThemeMode::light);
    }

    Json lastBody(const QString& path) { return bodyOf(server.requests(path).back()); }

    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    WiredLocator paymentServices;
    // One entry for each controller the factory made, in order of creation; an expired entry means
    // that controller is gone.
    std::vector<std::weak_ptr<PaymentController>> paymentControllers;
    QPointer<QWidget> opener;
    QPointer<PaymentSheetContent> content;
    QStringList snackBars;
    // Counts calls of onWalletPaid. It is not reset by newWindow, so loops over several payments
    // have to reset it themselves.
    int walletPaid = 0;
};

TEST_F(PaymentSheetTest, TheGatewayRowAndTheWalletComparisonFollowTheAmountInWholeToman)
{
    // The amount is in toman, the two JSON texts in thousands. With nothing stored the balance
    // counts as 0, so 999 is short while 0 is covered. The gateway appears from 1,000 upwards: 999
    // hides it and 1,000 shows it. An equal balance is enough: a stored 1 covers 1,000, and a
    // stored 0.5 covers a coupon price of 0.5, while 0.4 leaves 400 against 500. In the last row
    // the coupon price of 1 is exactly the gateway's minimum.
    const struct {
        qint64 amount;
        const char* couponAnswer;
        const char* storedBalance;
        bool gateway;
        bool insufficient;
        const char* price;
    } cases[] = {
        {999, nullptr, nullptr, false, true, "999 تومان"},
        {1000, nullptr, R"({"wallet_balance":1})", true, false, "1,000 تومان"},
        {0, nullptr, nullptr, false, false, "0 تومان"},
        // A coupon to 0.5 thousand: 500 toman, below the gateway's minimum.
        {50000, R"({"data":{"item_price":0.5,"coupon_code_discount":49.5}})", R"({"wallet_balance":0.4})", false, true,
         "500 تومان"},
        {50000, R"({"data":{"item_price":0.5,"coupon_code_discount":49.5}})", R"({"wallet_balance":0.5})", false, false,
         "500 تومان"},
        {50000, R"({"data":{"item_price":1,"coupon_code_discount":49}})", nullptr, true, true, "1,000 تومان"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        newWindow();
        // Preferences outlive the window, so a row without a balance removes the one left by the
        // row before.
        if (c.storedBalance)
            storeWallet(QString::fromUtf8(c.storedBalance));
        else
            awaitTask(preferences->removeKey(preference_keys::walletInfo));
        PaymentSheetContent& sheet = open(packageSheet(c.amount));
        if (c.couponAnswer) {
            // The coupon price, not the opening amount, decides the checks below.
            ASSERT_NO_FATAL_FAILURE(applyCoupon(c.couponAnswer));
        }
        // isVisibleTo asks whether the row is shown within the sheet, whatever the state of the
        // windows above it.
        EXPECT_EQ(sheet.gatewayRow()->isVisibleTo(&sheet), c.gateway);
        EXPECT_EQ(sheet.insufficientLabel()->isVisibleTo(&sheet), c.insufficient);
        // Only the part before the first space is compared, so "1,000 تومان" looks for "1,000".
        EXPECT_TRUE(sheet.priceLabel()->text().contains(QString::fromUtf8(c.price).section(' ', 0, 0)))
            << sheet.priceLabel()->text().toStdString();
        EXPECT_EQ(sheet.fullPriceLabel()->isVisibleTo(&sheet), c.couponAnswer != nullptr);
    }
}

TEST_F(PaymentSheetTest, AShortBalanceOpensTheChargeSheetAndACouponThatCoversItPaysWithTheCode)
{
    // 40 stands for 40,000 toman, 10,000 short of the 50,000 package.
    storeWallet(QStringLiteral(R"({"wallet_balance":40})"));
    PaymentSheetContent& sheet = open(packageSheet(50000));
    EXPECT_TRUE(sheet.insufficientLabel()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.balanceLabel()->text().contains(QStringLiteral("40,000")));
    renderBothThemes("payment_sheet_short_balance");
    // With a short balance the wallet row leads to charging instead of paying: the payment sheet
    // goes, the charge sheet comes, and no payment request is sent.
    sheet.walletRow()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(sheetShown());
    EXPECT_NE(window->findChild<WalletChargeContent*>(), nullptr);
    EXPECT_EQ(server.requestCount(kDirectPay), 0);
    closeSheet();

    newWindow();
    PaymentSheetContent& second = open(packageSheet(50000));
    // The stored 40,000 is still there and now covers the coupon price of 30,000. The code is
    // typed with Persian digits and must reach the server as TAKHFIF10.
    ASSERT_NO_FATAL_FAILURE(applyCoupon(R"({"data":{"item_price":30,"coupon_code_discount":20}})", "TAKHFIF۱۰"));
    EXPECT_EQ(lastBody(kCoupon),
              Json::parse(R"({"item_id":502,"item_type":"quiz_package","coupon_code":"TAKHFIF10"})"));
    EXPECT_FALSE(second.insufficientLabel()->isVisibleTo(&second));
    EXPECT_EQ(second.fullPriceLabel()->text().contains(QStringLiteral("50,000")), true);
    // The message takes its amount from the discount: 20 becomes 20,000 toman.
    EXPECT_EQ(snackBars, QStringList{QStringLiteral("تبریک! مبلغ 20,000 تومان کسر شد")});
    EXPECT_TRUE(second.removeCouponButton()->isVisibleTo(&second));
    renderBothThemes("payment_sheet_coupon");
    server.answer(kDirectPay, ScriptedAnswer::json(200, R"({"data":{"wallet_balance":10,"receipt_id":4}})"));
    // The confirmed code travels with the payment as discount_code, next to the item and its
    // category.
    second.walletRow()->click();
    ASSERT_TRUE(eventually([&] { return walletPaid == 1; }));
    EXPECT_EQ(lastBody(kDirectPay), Json::parse(R"({"item_id":502,"platform":"app","pay_type":"wallet",
        "item_type":"quiz_package","cat_id":101,"discount_code":"TAKHFIF10"})"));
    // The balance from the payment answer replaces the stored 40,000, with no separate read of the
    // wallet.
    EXPECT_EQ(walletBalanceToman(*preferences), 10000);
}

TEST_F(PaymentSheetTest, TheCodeThatGoesWithAPayment)
{
    // sheetCode is what the opener hands over, typed is what stands in the field, and sent is the
    // expected discount_code, or none if the key must be missing. Text of spaces alone counts as
    // no code, but spaces around a real code are kept. Persian digits are turned into ASCII ones,
    // so "کد۱۲۳" goes out as "کد123" with its letters unchanged. A cart has no field here, so its
    // code can only come from the opener.
    const struct {
        BuyItemType type;
        std::optional<QString> sheetCode;
        const char* typed;
        QString path;
        std::optional<std::string> sent;
    } cases[] = {
        {BuyItemType::quizPackage, std::nullopt, "TAKHFIF10", kDirectPay, "TAKHFIF10"}, // typed, never confirmed
        {BuyItemType::quizPackage, std::nullopt, " OFF ", kDirectPay, " OFF "}, // as typed
        {BuyItemType::quizPackage, std::nullopt, "   ", kDirectPay, std::nullopt},
        {BuyItemType::exam, std::nullopt, "کد۱۲۳", kDirectPay, "کد123"},
        {BuyItemType::cart, QStringLiteral("CART5"), "", kPayOrder, "CART5"},
        {BuyItemType::cart, std::nullopt, "", kPayOrder, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        newWindow();
        server.answer(c.path, ScriptedAnswer::json(200, R"({"data":{"wallet_balance":1}})"));
        // An amount of 0 is covered by any balance, so the wallet row pays at once instead of
        // opening the charge sheet.
        PaymentSheet sheet = packageSheet(0);
        sheet.buyItemType = c.type;
        sheet.couponCode = c.sheetCode;
        sheet.showCoupon = c.type != BuyItemType::cart;
        PaymentSheetContent& shown = open(sheet);
        // The cart row turns the coupon off, so the field may not exist.
        if (shown.couponField())
            shown.couponField()->setText(QString::fromUtf8(c.typed));
        const qsizetype before = server.requests(c.path).size();
        shown.walletRow()->click();
        ASSERT_TRUE(server.waitForRequests(c.path, static_cast<int>(before) + 1));
        const Json body = lastBody(c.path);
        if (c.sent) {
            EXPECT_EQ(body.at("discount_code"), *c.sent);
        } else {
            EXPECT_FALSE(body.contains("discount_code")) << body.dump();
        }
        // order_id marks the body of a cart; a single item is sent without it.
        EXPECT_EQ(body.contains("order_id"), c.type == BuyItemType::cart);
        // The payment has to finish before the next row replaces the window, or its callback would
        // be counted there.
        ASSERT_TRUE(eventually([&] { return walletPaid > 0; }));
        walletPaid = 0;
    }
}

TEST_F(PaymentSheetTest, RemovingTheCouponRestoresThePriceAndAnAnswerWithoutPriceChangesNothing)
{
    PaymentSheetContent& sheet = open(packageSheet(50000));
    // The percentage is cut, not rounded: 40.7 reads as 40. The remaining ceiling of 80 is shown
    // as 80,000.
    ASSERT_NO_FATAL_FAILURE(applyCoupon(R"({"data":{"item_price":30,"coupon_code_discount_percent":40.7,
        "coupon_code_remain_price_ceiling":80}})"));
    EXPECT_EQ(snackBars,
              QStringList{QStringLiteral("تبریک! 40 درصد از محصول کسر شد و مبلغ 80,000 از کد شما باقی مانده است")});
    // Removing the coupon brings back an empty field and the opening price, and hides the
    // crossed-over full price label.
    sheet.removeCouponButton()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet.couponField()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.couponField()->text().isEmpty());
    EXPECT_TRUE(sheet.priceLabel()->text().contains(QStringLiteral("50,000")));
    EXPECT_FALSE(sheet.fullPriceLabel()->isVisibleTo(&sheet));
    server.answer(kDirectPay, ScriptedAnswer::json(200, R"({"data":{"redirect_url":"https://127.0.0.1:9/g/1"}})"));
    sheet.gatewayRow()->click();
    ASSERT_TRUE(eventually([&] { return launcher->opened.size() == 1; }));
    // Neither the removed coupon nor the emptied field may leave a code in the payment.
    EXPECT_FALSE(lastBody(kDirectPay).contains("discount_code"));

    newWindow();
    snackBars.clear();
    PaymentSheetContent& second = open(packageSheet(50000));
    // An answer without item_price still counts as an applied coupon, as the remove button shows,
    // but the price stays 50,000 and no message of success appears.
    ASSERT_NO_FATAL_FAILURE(applyCoupon(R"({"data":{"coupon_code_discount":5}})"));
    EXPECT_TRUE(second.removeCouponButton()->isVisibleTo(&second));
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_TRUE(second.priceLabel()->text().contains(QStringLiteral("50,000")));
}

TEST_F(PaymentSheetTest, ARefusedCouponIsAToastAndTheButtonWaitsForItsCheck)
{
    // The delay of 300 ms keeps the check running long enough to see the busy button and to click
    // it again.
    server.answer(kCoupon,
                  ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"کد تخفیف معتبر نیست"}}})")
                      .after(std::chrono::milliseconds(300)));
    PaymentSheetContent& sheet = open(packageSheet(50000));
    sheet.couponField()->setText(QStringLiteral("WRONG"));
    sheet.confirmCouponButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return sheet.confirmCouponButton()->isBusy(); }));
    EXPECT_FALSE(sheet.confirmCouponButton()->button()->isEnabled());
    // This click meets a disabled button, so the count below stays at one request.
    sheet.confirmCouponButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return !sheet.confirmCouponButton()->isBusy(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(kCoupon), 1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("کد تخفیف معتبر نیست")});
    // A refusal leaves the typed code in place, unlike removing an applied coupon, which empties
    // the field.
    EXPECT_EQ(sheet.couponField()->text(), "WRONG");
}

// What each answer leads to, with the sheet open and after it was closed.
TEST_F(PaymentSheetTest, TheOutcomeFollowsTheWayOfPaying)
{
    const QString incomplete = QStringLiteral("پاسخ سرور ناقص است؛ لطفا دوباره تلاش کنید");
    // The way of paying decides, not the fields of the answer: a wallet payment ignores a redirect
    // address, and a gateway payment stores a balance without reporting a paid wallet. An answer
    // lacking what its way needs, or one that can't be read, counts as incomplete: the sheet stays
    // open and the balance is read again. A plain http address is refused with a toast, yet the
    // sheet closes. A server error or a missing connection shows its message and leaves the sheet
    // open.
    const struct {
        const char* name;
        PaymentType type;
        std::optional<ScriptedAnswer> answer; // none: offline
        // The balance expected in preferences afterwards, in toman; none means that nothing may be
        // stored.
        std::optional<qint64> stored;
        int paid;
        bool opened;
        QStringList snack;
        QStringList toast;
        // Whether the sheet closes by itself. It is checked only in the round where the test has
        // not closed it already.
        bool closes;
        // After an incomplete answer the outcome of the payment is unknown, so one wallet request
        // follows. It returns the 7 scripted in SetUp, which gives the 7,000 in those rows.
        bool rereadsBalance;
    } cases[] = {
        {"wallet",
         PaymentType::wallet,
         ScriptedAnswer::json(200, R"({"data":{"wallet_balance":12}})"),
         12000,
         1,
         false,
         {},
         {},
         true,
         false},
        {"wallet with an address",
         PaymentType::wallet,
         ScriptedAnswer::json(200, R"({"data":{"wallet_balance":12,"redirect_url":"https://127.0.0.1:9/g"}})"),
         12000,
         1,
         false,
         {},
         {},
         true,
         false},
        {"gateway",
         PaymentType::webGate,
         ScriptedAnswer::json(200, R"({"data":{"redirect_url":"https://127.0.0.1:9/g"}})"),
         std::nullopt,
         0,
         true,
         {},
         {},
         true,
         false},
        {"gateway with a balance",
         PaymentType::webGate,
         ScriptedAnswer::json(200, R"({"data":{"wallet_balance":3,"redirect_url":"https://127.0.0.1:9/g"}})"),
         3000,
         0,
         true,
         {},
         {},
         true,
         false},
        {"wallet without balance",
         PaymentType::wallet,
         ScriptedAnswer::json(200, R"({"data":{"redirect_url":"https://127.0.0.1:9/g"}})"),
         7000,
         0,
         false,
         {incomplete},
         {},
         false,
         true},
        {"no data",
         PaymentType::webGate,
         ScriptedAnswer::json(200, R"({"data":null})"),
         7000,
         0,
         false,
         {incomplete},
         {},
         false,
         true},
        {"refused address",
         PaymentType::webGate,
         ScriptedAnswer::json(200, R"({"data":{"redirect_url":"http://127.0.0.1/g"}})"),
         std::nullopt,
         0,
         false,
         {},
         {QStringLiteral("آدرس درگاه پرداخت معتبر نیست")},
         true,
         false},
        {"error detail",
         PaymentType::wallet,
         ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"موجودی کیف پول کافی نیست"}}})"),
         std::nullopt,
         0,
         false,
         {QStringLiteral("موجودی کیف پول کافی نیست")},
         {},
         false,
         false},
        {"unreadable answer",
         PaymentType::wallet,
         ScriptedAnswer::json(200, R"({"data":{"wallet_balance":"12"}})"),
         7000,
         0,
         false,
         {incomplete},
         {},
         false,
         true},
        {"offline",
         PaymentType::webGate,
         std::nullopt,
         std::nullopt,
         0,
         false,
         {QStringLiteral("لطفا اتصال اینترنت خود را بررسی کنید")},
         {},
         false,
         false},
    };
    // The second round closes the sheet while the payment may still run and expects the same
    // payments, messages, addresses and balance as the first.
    for (const bool closedFirst : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (closedFirst ? ", after the sheet closed" : ""));
            newWindow();
            awaitTask(preferences->removeKey(preference_keys::walletInfo));
            walletPaid = 0;
            launcher->opened.clear();
            if (c.answer) {
                // A copy is delayed, as the table is const. The 200 ms leave time for the extra
                // taps and for closing the sheet before the answer.
                server.answer(kDirectPay, ScriptedAnswer(*c.answer).after(std::chrono::milliseconds(200)));
            } else {
                goOffline();
                // The services hold the gate they were wired with, so going offline reaches them
                // only after this.
                rebuildRepositories();
            }
            // The server counts over the whole test, so each row compares with the numbers from
            // before its own taps.
            const int walletReads = server.requestCount(walletPath());
            const int payments = server.requestCount(kDirectPay);
            // Nothing stored: the wallet covers 0 toman; the gateway needs 1,000.
            PaymentSheetContent& sheet = open(packageSheet(c.type == PaymentType::wallet ? 0 : 5000));
            (c.type == PaymentType::wallet ? sheet.walletRow() : sheet.gatewayRow())->click();
            // A second tap of either row while it runs sends nothing.
            sheet.walletRow()->click();
            sheet.gatewayRow()->click();
            if (c.answer) {
                // Checked only when an answer is delayed, because an offline payment can be over
                // before the rows are looked at.
                QCoreApplication::processEvents();
                EXPECT_FALSE(sheet.walletRow()->isEnabled());
                EXPECT_FALSE(sheet.gatewayRow()->isEnabled());
            }
            if (closedFirst)
                closeSheet();
            // Goes past the 800 ms after which a closed sheet without a payment lets its
            // controller go, so the second round shows that a running payment still gets its
            // outcome.
            clock.advance(std::chrono::milliseconds(900));
            // The balance read again lands after its request.
            const auto stored = [&] {
                // Presence is compared before the value, so that nothing stored can't pass for a
                // stored 0.
                return preferences->getString(preference_keys::walletInfo).has_value() == c.stored.has_value() &&
                       (!c.stored || walletBalanceToman(*preferences) == *c.stored);
            };
            // The effects arrive at different moments, so they are polled together until all hold
            // at once. The streamed text shows the state reached if they never do.
            ASSERT_TRUE(eventually([&] {
                return walletPaid == c.paid && launcher->opened.size() == (c.opened ? 1U : 0U) &&
                       snackBars == c.snack && toasts() == c.toast && stored() &&
                       server.requestCount(walletPath()) == walletReads + (c.rereadsBalance ? 1 : 0);
            })) << snackBars.join('|').toStdString()
                << " " << toasts().join('|').toStdString() << " " << walletBalanceToman(*preferences);
            QCoreApplication::processEvents();
            // Three taps, but one payment request at most, and none when offline.
            EXPECT_EQ(server.requestCount(kDirectPay), payments + (c.answer ? 1 : 0));
            if (!closedFirst) {
                EXPECT_EQ(sheetShown(), !c.closes);
                if (!c.closes) {
                    // A sheet that stays open after a failure must allow another attempt.
                    EXPECT_TRUE(sheet.walletRow()->isEnabled());
                }
            }
            if (!c.answer) {
                // Brings the connection back for the next row. The order matters: networkInfo is
                // built on the new checker, and the services are wired last so that they take the
                // new gate.
                checker =
                    std::make_unique<ConnectionChecker>(loopbackProbeSettings(static_cast<quint16>(server.port())));
                networkInfo = std::make_unique<NetworkInfo>(*checker);
                rebuildRepositories();
            }
            if (closedFirst)
                continue;
            closeSheet();
        }
    }
}

TEST_F(PaymentSheetTest, AWalletAnswerAfterTheOpenerWentIsStoredAndAnnounced)
{
    server.answer(kDirectPay,
                  ScriptedAnswer::json(200, R"({"data":{"wallet_balance":12}})").after(std::chrono::milliseconds(300)));
    PaymentSheetContent& sheet = open(packageSheet(0));
    sheet.walletRow()->click();
    // The opener may go only once the request is at the server; the 300 ms delay then puts the
    // answer after its deletion.
    ASSERT_TRUE(server.waitForRequests(kDirectPay, 1));
    delete opener.data();
    clock.advance(std::chrono::milliseconds(900));
    ASSERT_TRUE(eventually([&] { return !snackBars.isEmpty(); }));
    EXPECT_EQ(snackBars, QStringList{QStringLiteral("خرید با موفقیت انجام شد")});
    // With the opener gone its callback is not called, so the snack bar reports the purchase
    // instead, and the balance of 12 is still stored as 12,000.
    EXPECT_EQ(walletPaid, 0);
    EXPECT_EQ(walletBalanceToman(*preferences), 12000);
}

// The opener offers paying again only when the opening is over: a sheet closed while its
// payment runs must not let a second payment of the same item go.
TEST_F(PaymentSheetTest, TheOpeningEndsOnceTheSheetIsClosedAndItsPaymentHasEnded)
{
    int ended = 0;
    PaymentSheet sheet = packageSheet(0);
    sheet.onEnded = [&ended] { ++ended; };
    // 400 ms of real time keep the payment running while the sheet is closed and the test clock
    // moves on.
    server.answer(kDirectPay,
                  ScriptedAnswer::json(200, R"({"data":{"wallet_balance":12}})").after(std::chrono::milliseconds(400)));
    open(sheet).walletRow()->click();
    ASSERT_TRUE(server.waitForRequests(kDirectPay, 1));
    closeSheet();
    clock.advance(std::chrono::milliseconds(900));
    QCoreApplication::processEvents();
    // The clock is already past the release time of a closed sheet, so only the running payment
    // can be holding back the end.
    EXPECT_EQ(ended, 0) << "the payment still runs";
    ASSERT_TRUE(eventually([&] { return ended == 1; }));

    // Without a payment, the opening ends with the sheet's release.
    sheet.onEnded = [&ended] { ++ended; };
    open(sheet);
    closeSheet();
    clock.advance(std::chrono::milliseconds(900));
    // The total of 2 means one call for each opening, and the unchanged request count below shows
    // that the second opening paid nothing.
    ASSERT_TRUE(eventually([&] { return ended == 2; }));
    EXPECT_EQ(server.requestCount(kDirectPay), 1);
}

TEST_F(PaymentSheetTest, WithoutAnIdNothingCanBePaidAndTheControllerGoesWithTheFlow)
{
    PaymentSheet sheet = packageSheet(5000);
    // 5,000 is above the gateway's minimum, so it is the missing id, not the amount, that disables
    // the rows and the coupon button.
    sheet.id.reset();
    PaymentSheetContent& shown = open(sheet);
    EXPECT_FALSE(shown.walletRow()->isEnabled());
    EXPECT_FALSE(shown.gatewayRow()->isEnabled());
    EXPECT_FALSE(shown.confirmCouponButton()->button()->isEnabled());
    shown.walletRow()->click();
    // One opening makes one controller, which lets the checks below look at the first entry alone.
    ASSERT_EQ(paymentControllers.size(), 1U);
    closeSheet();
    // The release is due exactly 800 ms after closing: at 799 the controller must still live, and
    // one more millisecond ends it.
    clock.advance(std::chrono::milliseconds(799));
    EXPECT_FALSE(paymentControllers.front().expired());
    clock.advance(std::chrono::milliseconds(1));
    // Objects given to deleteLater are destroyed here instead of waiting for an event loop, so
    // anything among them that holds the controller lets go before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(paymentControllers.front().expired());
    EXPECT_EQ(server.requestCount(kDirectPay), 0);
}

} // namespace
} // namespace zendor::test
