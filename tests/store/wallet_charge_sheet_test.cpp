/*
 * Works the wallet's charge sheet through its own fields and buttons and checks what reaches the
 * server, the browser launcher, the toasts and the stored wallet. Amounts are typed and shown in
 * toman but travel and are stored in thousands, so 12,345 becomes 12.345. A click sends a request
 * through the controller, and the answer comes back later as a launched address, a toast or a new
 * balance. The tests therefore script the answer first, wait for the request to arrive, and then
 * wait for the button to stop being busy.
 */
#include "core/utils/url_launcher.h"
#include "core/widget/app_text_field.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "core/widget/toast_overlay.h"
#include "features/store/api/presentation/wallet_charge_sheet.h"
#include "features/store/presentation/busy_button.h"
#include "features/store/wallet/presentation/wallet_charge_content.h"
#include "tests/store/wallet_fixture.h"
#include "tests/test_support/type_text.h"

#include <QLocale>

#include "tests/test_support/render_to_png.h"
#include <limits>

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace zendor::test {
using namespace zendor::store;
namespace {

// Each test gets a shown window and a launcher that records addresses instead of opening them. The
// launcher is uninstalled again before the base fixture is torn down, so no later test reaches
// this one's recorder.
class WalletChargeSheetTest : public WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        installUrlLauncher(launcher);
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        window->setAutoFillBackground(true);
        window->show();
    }

    void TearDown() override
    {
        installUrlLauncher(nullptr);
        WalletFixture::TearDown();
    }

    // The sheet takes its controller from the locator and its time from the fixture's clock, which
    // a test can move by hand. Its content is looked up in the window's tree after the posted
    // events have run.
    WalletChargeContent& openSheet()
    {
        showWalletChargeSheet({window.get(), &locator, &clock});
        QCoreApplication::processEvents();
        auto* content = window->findChild<WalletChargeContent*>();
        EXPECT_NE(content, nullptr);
        return *content;
    }

    // A removed toast can still be a child of the window for a while, so the flag decides and not
    // the mere presence of the widget. That is also why clearToasts takes effect at once for the
    // next case.
    QStringList toasts() const
    {
        QStringList shown;
        for (const auto* toast : window->findChildren<ToastOverlay*>()) {
            if (!toast->isRemoved())
                shown << toast->message();
        }
        return shown;
    }

    void clearToasts()
    {
        for (auto* toast : window->findChildren<ToastOverlay*>())
            toast->remove();
    }

    // Typed as a keyboard would, one character at a time (Persian digits included).
    static void type(QLineEdit& field, const QString& keys)
    {
        // Plain setFocus does not select the text, unlike focus that comes by Tab. The caret a
        // test has set stays where it is, and the typed keys do not replace the old text.
        field.setFocus();
        test::typeText(field, keys);
    }

    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

TEST_F(WalletChargeSheetTest, TheAmountFieldKeepsDigitsRegroupsAndPutsTheCaretAtTheEnd)
{
    QLineEdit& field = *openSheet().amountField();
    // The steps build on each other in one field. The fourth digit brings the first comma, and the
    // last two are a Persian 6 and an Arabic-Indic 7, which must come out as plain digits.
    const struct {
        const char* keys;
        const char* shown;
    } typing[] = {{"1", "1"},      {"2", "12"},      {"3", "123"},      {"4", "1,234"},
                  {"5", "12,345"}, {"۶", "123,456"}, {"٧", "1,234,567"}};
    for (const auto& step : typing) {
        type(field, QString::fromUtf8(step.keys));
        EXPECT_EQ(field.text(), QLatin1String(step.shown));
        // Regrouping changes the length by more than the typed digit: 123 becomes 1,234, so the
        // caret has to go from 3 to 5.
        EXPECT_EQ(field.cursorPosition(), field.text().size());
    }
    // These cases are independent, and caret is the position before typing. A 9 typed after the 1
    // of 1,234 gives the digits 19234, regrouped as 19,234. A leading zero leaves the field empty,
    // and letters and signs are dropped.
    const struct {
        const char* before;
        const char* keys;
        int caret;
        const char* after;
    } edits[] = {
        {"", "0", 0, ""},
        {"1,234", "9", 1, "19,234"},
        {"1,234", "۵", 5, "12,345"}, // Persian and Arabic-Indic keyboards type their own digits
        {"1,234", "a-", 5, "1,234"},
        {"", "۱٢", 0, "12"},
    };
    for (const auto& e : edits) {
        // setText moves the caret to the end, so the wanted position has to be set after it.
        field.setText(QString::fromUtf8(e.before));
        field.setCursorPosition(e.caret);
        type(field, QString::fromUtf8(e.keys));
        EXPECT_EQ(field.text(), QString::fromUtf8(e.after)) << e.before << " + " << e.keys;
    }
}

TEST_F(WalletChargeSheetTest, PresetsPlusAndMinusWriteTheAmount)
{
    WalletChargeContent& sheet = openSheet();
    QLineEdit& field = *sheet.amountField();
    // Plus and minus move by 1,000, while a preset replaces what was there: 7 becomes 20,000, not
    // 20,007. Reaching zero empties the field instead of showing 0, and minus on an empty field
    // leaves it empty.
    const struct {
        const char* before;
        PrimaryButton* button;
        const char* after;
    } cases[] = {
        {"", sheet.plusButton(), "1,000"},
        {"1,000", sheet.plusButton(), "2,000"},
        {"100,000", sheet.plusButton(), "101,000"},
        {"1,000", sheet.minusButton(), ""},
        {"1,500", sheet.minusButton(), "500"},
        {"", sheet.minusButton(), ""},
        {"7", sheet.presetButtons().at(0), "20,000"},
        {"", sheet.presetButtons().at(1), "50,000"},
        {"", sheet.presetButtons().at(2), "100,000"},
    };
    for (const auto& c : cases) {
        field.setText(QString::fromUtf8(c.before));
        c.button->click();
        EXPECT_EQ(field.text(), QLatin1String(c.after)) << c.before << " " << c.button->accessibleName().toStdString();
    }
}

// A label cut short would read 20.00 for 20,000; at the largest amount plus keeps the field.
TEST_F(WalletChargeSheetTest, PresetLabelsFitAndPlusStopsAtTheLargestAmount)
{
    WalletChargeContent& sheet = openSheet();
    // The widths are final only after the layout has run.
    QCoreApplication::processEvents();
    const QFontMetrics title(AppThemeProvider::instance().theme().textStyles().px14.font());
    for (PrimaryButton* preset : sheet.presetButtons()) {
        // The text has just the width between the two paddings to itself, so that is what its
        // measured advance is held against.
        const QMargins padding = preset->contentPadding();
        EXPECT_GE(preset->width() - padding.left() - padding.right(), title.horizontalAdvance(preset->text()))
            << preset->accessibleName().toStdString();
    }
    QLineEdit& field = *sheet.amountField();
    const QString largest = QLocale(QLocale::English).toString(std::numeric_limits<qint64>::max());
    // The second amount is 9,223,372,036,854,774,808. Adding 1,000 gives one more than a qint64
    // can hold, so it is the smallest amount that plus must refuse.
    for (const QString& before :
         {largest, QLocale(QLocale::English).toString(std::numeric_limits<qint64>::max() - 999)}) {
        field.setText(before);
        sheet.plusButton()->click();
        EXPECT_EQ(field.text(), before);
    }
    // This is 2^53 + 1, the first whole number a double cannot hold. A detour through double would
    // lose the final 3.
    field.setText(QStringLiteral("9,007,199,254,740,993"));
    sheet.plusButton()->click();
    EXPECT_EQ(field.text(), QStringLiteral("9,007,199,254,741,993")) << "exact past 2^53";
}

TEST_F(WalletChargeSheetTest, PayChecksTheMinimumAndSendsThousandsOfToman)
{
    server.answer(chargePath(), ScriptedAnswer::json(200, R"({"data":{"redirect_url":"https://127.0.0.1:9/g/1"}})"));
    WalletChargeContent& sheet = openSheet();
    // An amount without a sent value must be refused with a toast. 4,999 lies just under the limit
    // and 5,000 just on it.
    const struct {
        const char* amount;
        std::optional<double> sent;
    } cases[] = {{"", std::nullopt}, {"4,999", std::nullopt}, {"5,000", 5.0}, {"12,345", 12.345}};
    int sentCount = 0;
    for (const auto& c : cases) {
        clearToasts();
        sheet.amountField()->setText(QLatin1String(c.amount));
        sheet.payButton()->button()->click();
        if (!c.sent) {
            EXPECT_EQ(toasts(), QStringList{QStringLiteral("حداقل مبلغ باید 5 هزار تومان باشد")}) << c.amount;
            continue;
        }
        // The count goes up only for accepted amounts. Had a refused one been sent as well, the
        // index below would pick its body and the amount would not match.
        ASSERT_TRUE(server.waitForRequests(chargePath(), ++sentCount));
        EXPECT_EQ(bodyOf(server.requests(chargePath()).at(sentCount - 1)).at("amount"), *c.sent);
        // The launch is the last step of a charge, so the next case starts with nothing left
        // running.
        ASSERT_TRUE(eventually([&] { return launcher->opened.size() == std::size_t(sentCount); }));
    }
    EXPECT_EQ(launcher->opened.back(), "https://127.0.0.1:9/g/1");
}

TEST_F(WalletChargeSheetTest, PayIsDisabledWhileItsChargeRunsAndAFailedChargeIsShown)
{
    // The delay leaves time to look at the busy state before the failure arrives.
    server.answer(chargePath(),
                  ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"درگاه در دسترس نیست"}}})")
                      .after(std::chrono::milliseconds(300)));
    WalletChargeContent& sheet = openSheet();
    sheet.amountField()->setText(QStringLiteral("20,000"));
    sheet.payButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return sheet.payButton()->isBusy(); }));
    EXPECT_FALSE(sheet.payButton()->button()->isEnabled());
    // Busy belongs to the type of request: a running charge leaves the gift button alone.
    EXPECT_FALSE(sheet.confirmButton()->isBusy());
    // A click on a disabled button does nothing, which the request count of 1 confirms further
    // down.
    sheet.payButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return !sheet.payButton()->isBusy(); }));
    EXPECT_TRUE(sheet.payButton()->button()->isEnabled());
    EXPECT_EQ(server.requestCount(chargePath()), 1);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("درگاه در دسترس نیست")});
    EXPECT_TRUE(launcher->opened.empty());
}

TEST_F(WalletChargeSheetTest, OnlyAnHttpsGatewayAddressWithAHostIsOpened)
{
    WalletChargeContent& sheet = openSheet();
    sheet.amountField()->setText(QStringLiteral("20,000"));
    // Two messages are told apart. An address that is there but is not https with a host is called
    // invalid, while an answer without redirect_url, or without data, is called incomplete. A null
    // message stands for no toast.
    const struct {
        const char* answer;
        bool opened;
        const char* message;
    } cases[] = {
        {R"({"data":{"redirect_url":"https://127.0.0.1:4443/fake-gateway/ab"}})", true, nullptr},
        {R"({"data":{"redirect_url":"http://127.0.0.1/fake-gateway/ab"}})", false, "آدرس درگاه پرداخت معتبر نیست"},
        {R"x({"data":{"redirect_url":"javascript:alert(1)"}})x", false, "آدرس درگاه پرداخت معتبر نیست"},
        {R"({"data":{"redirect_url":"file:///etc/passwd"}})", false, "آدرس درگاه پرداخت معتبر نیست"},
        {R"({"data":{"redirect_url":"/fake-gateway/ab"}})", false, "آدرس درگاه پرداخت معتبر نیست"},
        {R"({"data":{"redirect_url":""}})", false, "آدرس درگاه پرداخت معتبر نیست"},
        {R"({"data":{"receipt_id":3}})", false, "پاسخ سرور ناقص است؛ لطفا دوباره تلاش کنید"},
        {R"({"data":null})", false, "پاسخ سرور ناقص است؛ لطفا دوباره تلاش کنید"},
    };
    int sent = 0;
    for (const auto& c : cases) {
        clearToasts();
        // The recorder is emptied for each case, so its size is 0 or 1 and does not depend on the
        // cases before.
        launcher->opened.clear();
        server.answer(chargePath(), ScriptedAnswer::json(200, c.answer));
        sheet.payButton()->button()->click();
        ASSERT_TRUE(server.waitForRequests(chargePath(), ++sent));
        // The end of the busy state is not enough for a refused address, whose toast is awaited
        // too. The events run afterwards give an unwanted launch or toast the chance to show up
        // before the checks.
        ASSERT_TRUE(eventually([&] { return !sheet.payButton()->isBusy() && (c.opened || !toasts().isEmpty()); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(launcher->opened.size(), c.opened ? 1U : 0U) << c.answer;
        EXPECT_EQ(toasts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.answer;
    }
}

TEST_F(WalletChargeSheetTest, ARedeemedGiftIsAnnouncedAndShowsTheNewBalanceAtOnce)
{
    // Saved before the sheet opens, since the balance it shows first comes from here: 12.0 is
    // shown as 12,000.
    saveWalletInfo(*preferences, WalletModel{12.0, std::nullopt, true}, AccountSession::current());
    server.answer(giftPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":62,"gift_code_amount":50}})")
                                  .after(std::chrono::milliseconds(200)));
    WalletChargeContent& sheet = openSheet();
    EXPECT_TRUE(sheet.balanceLabel()->text().contains(QStringLiteral("12,000")));
    // A code of blanks is not sent and shows no toast. The single request and the single toast
    // expected below cover this click as well.
    sheet.giftField()->setText(QStringLiteral("   "));
    sheet.confirmButton()->button()->click();
    sheet.giftField()->setText(QStringLiteral("ZENDOR50"));
    sheet.confirmButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return sheet.confirmButton()->isBusy(); }));
    EXPECT_FALSE(sheet.confirmButton()->button()->isEnabled());
    // The second click falls into the 200 milliseconds the answer takes and must not redeem the
    // code twice.
    sheet.confirmButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("تبریک! مبلغ 50,000 تومان به کیف پول شما اضافه شد")});
    EXPECT_EQ(server.requestCount(giftPath()), 1);
    EXPECT_TRUE(sheet.giftField()->text().isEmpty());
    // Rebuilt on the balance-changed state that follows the answer.
    EXPECT_TRUE(eventually([&] { return sheet.balanceLabel()->text().contains(QStringLiteral("62,000")); }));
    // The new balance is stored in thousands, and the withdrawal flag saved at the start is still
    // set.
    EXPECT_EQ(getWalletInfo(*preferences), (WalletModel{62.0, std::nullopt, true}));
    renderToPng(*window, "wallet_charge_sheet_light");
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    QCoreApplication::processEvents();
    renderToPng(*window, "wallet_charge_sheet_dark");
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

// A keyboard user with a screen reader: Tab reaches the gift code field by its name, Enter sends
// the code, and the focus stays on the field instead of falling to the sheet.
TEST_F(WalletChargeSheetTest, AGiftCodeIsTypedAndSentWithTheKeyboardAlone)
{
    server.answer(giftPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":62,"gift_code_amount":50}})"));
    // Without an active window there is no focus widget, and the key clicks below would have no
    // target.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    WalletChargeContent& sheet = openSheet();
    // A widget without an accessible interface, or no widget at all, counts as having no name.
    const auto nameOf = [](QWidget* widget) {
        QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(nameOf(sheet.giftField()), QStringLiteral("کد هدیه")) << "the field is named, not its editor alone";
    QWidget* editor = sheet.giftField()->editor();
    // The limit of 20 ends the walk if Tab goes round in a circle without meeting the field. The
    // stops on the way have to be named too, as a screen reader would announce them.
    for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != editor; ++tabs) {
        EXPECT_FALSE(nameOf(QApplication::focusWidget()).isEmpty())
            << QApplication::focusWidget()->metaObject()->className() << " has no name";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), editor) << "Tab never reaches the gift code";
    QTest::keyClicks(editor, QStringLiteral("ZENDOR50"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(server.waitForRequests(giftPath(), 1));
    // Sending disables and enables the confirm button, which can move the focus. It is therefore
    // checked after the answer, and the request is awaited first so that the idle state before
    // sending does not pass for the end.
    ASSERT_TRUE(eventually([&] { return !sheet.confirmButton()->isBusy(); }));
    EXPECT_EQ(QApplication::focusWidget(), editor)
        << "the focus went to " << nameOf(QApplication::focusWidget()).toStdString();
}

TEST_F(WalletChargeSheetTest, AGiftAnswerWithoutBalanceShowsNothingAndAFailureKeepsTheCode)
{
    WalletChargeContent& sheet = openSheet();
    // The first answer succeeds but has no wallet_balance, so there is neither a congratulation
    // nor a new balance. The second one fails, and its detail becomes the toast.
    const struct {
        ScriptedAnswer answer;
        QStringList shown;
    } cases[] = {
        {ScriptedAnswer::json(200, R"({"data":{"gift_code_amount":50}})"), {}},
        {ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"کد هدیه معتبر نیست"}}})"),
         {QStringLiteral("کد هدیه معتبر نیست")}},
    };
    int sent = 0;
    for (const auto& c : cases) {
        clearToasts();
        server.answer(giftPath(), c.answer);
        sheet.giftField()->setText(QStringLiteral("WRONG"));
        sheet.confirmButton()->button()->click();
        ASSERT_TRUE(server.waitForRequests(giftPath(), ++sent));
        ASSERT_TRUE(eventually([&] { return !sheet.confirmButton()->isBusy(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(toasts(), c.shown);
        EXPECT_EQ(sheet.giftField()->text(), "WRONG");
    }
    // Nothing was stored before, and neither answer may leave a wallet behind.
    EXPECT_EQ(storedWallet(), std::nullopt);
}

// The server may have credited the code before its answer was lost on the way: the sheet shows
// the balance the server holds, read again, instead of the one it had.
TEST_F(WalletChargeSheetTest, AGiftWhoseAnswerIsLostReadsTheBalanceAgain)
{
    saveWalletInfo(*preferences, WalletModel{12.0, std::nullopt, true}, AccountSession::current());
    server.answer(giftPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":62,"gift_code_amount":50}})")
                                  .with(ScriptedAnswer::Body::dropped));
    server.answer(walletPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":62}})"));
    WalletChargeContent& sheet = openSheet();
    sheet.giftField()->setText(QStringLiteral("ZENDOR50"));
    sheet.confirmButton()->button()->click();
    // The gift request itself failed, so 62,000 can come only from this second request.
    ASSERT_TRUE(server.waitForRequests(walletPath(), 1));
    EXPECT_TRUE(eventually([&] { return sheet.balanceLabel()->text().contains(QStringLiteral("62,000")); }));
    // The code is not sent again by itself, and it stays in the field because its fate is unknown
    // to the sheet.
    EXPECT_EQ(server.requestCount(giftPath()), 1);
    EXPECT_EQ(sheet.giftField()->text(), "ZENDOR50");
}

TEST_F(WalletChargeSheetTest, TheControllerIsLetGo800MillisecondsAfterTheSheetCloses)
{
    openSheet();
    ASSERT_EQ(controllers.size(), 1U);
    // A weak pointer watches the controller without keeping it alive. The fixture holds a strong
    // one for each controller it makes, and until that is cleared the controller could not expire.
    const std::weak_ptr<WalletController> controller = controllers.front();
    controllers.clear();
    OverlayHost::of(window.get()).popTop();
    QCoreApplication::processEvents();
    // 799 milliseconds must not be enough, and the one that follows completes the 800.
    clock.advance(std::chrono::milliseconds(799));
    EXPECT_FALSE(controller.expired());
    clock.advance(std::chrono::milliseconds(1));
    // Objects given to deleteLater are not freed by processEvents when no event loop is running,
    // so their deletion is sent explicitly. They may still hold the controller.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(controller.expired());
}

} // namespace
} // namespace zendor::test
