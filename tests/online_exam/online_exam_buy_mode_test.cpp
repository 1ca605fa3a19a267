// The exam information sheet opened from the store: buying through the payment sheet, and the
// cart button with its two readings, its busy face and its outcomes.
#include "tests/online_exam/online_exam_sheet_fixture.h"

#include "core/base/developer_log.h"
#include "features/online_exam/data/online_exam_list_model.h"
#include "features/store/api/payment_module.h"
#include "features/store/api/wallet_module.h"
#include "features/store/payment/presentation/payment_controller.h"
#include "features/store/payment/presentation/payment_sheet_content.h"
#include "features/store/wallet/presentation/wallet_controller.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zendor::test {
namespace {

using namespace online_exam;
using Sheet = OnlineExamInfoContent;

// Adding goes to this path, while removing goes to financial/list/ followed by the cart item's id,
// so the cart cases count requests on two different paths.
const QString kAddPath = QStringLiteral("/api/v1/financial/add");
const QString kDirectPay = QStringLiteral("/api/v1/financial/direct-pay");

// The cases open the sheet on an exam from forSale, press its real buttons and judge the outcome
// by the requests the scripted server recorded and by the snacks, toasts and sheet state the base
// fixture exposes. Payment and wallet are registered as real services, so buying runs through the
// real payment sheet.
class OnlineExamBuyModeTest : public OnlineExamSheetFixture {
protected:
    void SetUp() override
    {
        OnlineExamSheetFixture::SetUp();
        store::wallet::registerServices(locator);
        store::payment::registerServices(locator);
        // A balance of 100 covers the exam, whose price of 25 is drawn as 25,000.
        server.answer(api(QStringLiteral("accounts/wallet/")),
                      ScriptedAnswer::json(200, R"({"data":{"wallet_balance":100}})"));
        store = makeStore();
    }

    // The exam runs from 24 to 26 hours after the server's time, so it has not begun. The cart
    // item id 91 is set only for an exam in the cart, because the removal path ends in it.
    OnlineExam forSale(bool inCart) const
    {
        OnlineExam shown = exam(serverIn(std::chrono::hours(24)), serverIn(std::chrono::hours(26)));
        shown->isPurchased = false;
        shown->isAddedToCart = inCart;
        if (inCart)
            shown->itemCartId = 91;
        return shown;
    }

    QString cartReading() const { return content->cartButton()->button()->text(); }

    // Only a visible sheet counts, since a closed one may still be a child of the window until it
    // is deleted. Callers must check for null.
    store::PaymentSheetContent* paymentSheet() const
    {
        for (auto* sheet : window->findChildren<store::PaymentSheetContent*>())
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }
};

TEST_F(OnlineExamBuyModeTest, TheSheetsTileAndThePaymentShowOnePriceRounded)
{
    OnlineExam shown = forSale(false);
    // The price goes through the JSON model and the entity mapping, as a listed exam's would. The
    // value is chosen for its rounding: 1.005 has no exact double, and times 1000 it gives
    // 1004.9999999999999, which would read 1,004 if it were cut off instead of rounded.
    shown->examPricePerParticipant =
        toOnlineExamEntity(OnlineExamListDataModel::fromJson(Json{{"exam_price_per_participant", 1.005}}))
            ->examPricePerParticipant;
    open(shown, OnlineExamBottomSheetType::buy);
    const auto labels = content->findChildren<TextLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const TextLabel* label) {
        return label->text() == QStringLiteral("1,005 تومان");
    })) << "the price tile";
    content->findChild<SubmitButton*>(QStringLiteral("buyExamButton"))->button()->click();
    settle();
    store::PaymentSheetContent* payment = paymentSheet();
    ASSERT_NE(payment, nullptr);
    // The payment sheet has to reach the same 1,005 as the tile, or the user would see two prices
    // for one exam.
    EXPECT_TRUE(payment->priceLabel()->text().contains(QStringLiteral("1,005")))
        << payment->priceLabel()->text().toStdString();
}

TEST_F(OnlineExamBuyModeTest, BuyingPaysThePriceInTomanForTheExamAndClosesWithTheSnack)
{
    // The balance after paying is 75, which is 100 less the price of 25.
    server.answer(kDirectPay, ScriptedAnswer::json(200, R"({"data":{"wallet_balance":75,"receipt_id":4}})"));
    preferences->setForAccount(AccountSession::current(), preference_keys::walletInfo,
                               QStringLiteral(R"({"wallet_balance":100})"));
    open(forSale(false), OnlineExamBottomSheetType::buy);
    auto* buy = content->findChild<SubmitButton*>(QStringLiteral("buyExamButton"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->button()->text(), Sheet::kBuyText);
    buy->button()->click();
    settle();
    store::PaymentSheetContent* payment = paymentSheet();
    ASSERT_NE(payment, nullptr);
    EXPECT_NE(payment->couponField(), nullptr) << "the discount code is offered";
    EXPECT_TRUE(payment->priceLabel()->text().contains(QStringLiteral("25,000")))
        << payment->priceLabel()->text().toStdString();
    // The wallet row is pressed only once it is enabled and the shortage notice is gone, because a
    // disabled button ignores a click.
    ASSERT_TRUE(
        eventually([&] { return payment->walletRow()->isEnabled() && !payment->insufficientLabel()->isVisible(); }));
    payment->walletRow()->click();
    ASSERT_TRUE(eventually([&] { return bought == 1; }));
    // The body of the last payment request must name the kind of item as well as its id, 801 being
    // the fixture's exam.
    const Json sent = Json::parse(server.requests(kDirectPay).back().body.toStdString());
    EXPECT_EQ(sent.at("item_type"), "exam");
    EXPECT_EQ(sent.at("item_id"), 801);
    settle();
    EXPECT_FALSE(sheetShown());
    // Letting a full snack duration pass gives a snack that waits behind another its turn. The
    // check then looks for the text anywhere in the list, not for it alone.
    clock.advance(SnackBarHost::kDuration);
    settle();
    EXPECT_TRUE(snackBars.contains(QStringLiteral("آزمون آزمون آزمایشی سراسری با موفقیت خریداری شد")))
        << snackBars.join('|').toStdString();
}

// In the first case the purchased mark alone takes the buttons away, as the type is still buy. In
// the other two the exam is unpurchased, so there the type does it.
TEST_F(OnlineExamBuyModeTest, APurchasedExamOffersNoButtonsAndOtherModesNoCart)
{
    OnlineExam purchased = forSale(false);
    purchased->isPurchased = true;
    const struct {
        const char* name;
        OnlineExam shown;
        OnlineExamBottomSheetType type;
        bool start;
    } cases[] = {
        {"bought", purchased, OnlineExamBottomSheetType::buy, false},
        {"info", forSale(false), OnlineExamBottomSheetType::info, false},
        {"start", forSale(false), OnlineExamBottomSheetType::start, true},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        // A new window for each case keeps findChild from meeting the widgets of the case before.
        openWindow();
        open(given.shown, given.type);
        EXPECT_EQ(content->cartButton(), nullptr);
        EXPECT_EQ(content->findChild<SubmitButton*>(QStringLiteral("buyExamButton")), nullptr);
        EXPECT_EQ(content->startButton() != nullptr, given.start);
    }
}

TEST_F(OnlineExamBuyModeTest, TheCartButtonReadsTheExamsMarkAndItsChangeClosesWithTheSnack)
{
    // The 200 ms delay holds the answer back long enough to see the busy button and to press it a
    // second time.
    server.answer(kAddPath,
                  ScriptedAnswer::json(200, R"({"data":{"item_type":"exam","item_id":801,"item_cart_id":91}})")
                      .after(std::chrono::milliseconds(200)));
    server.answer(api(QStringLiteral("financial/list/91")), ScriptedAnswer::json(200, R"({"data":null})"));
    const struct {
        const char* name;
        bool inCart;
        QString reading;
        QString path;
        QString snack;
    } cases[] = {
        {"not in the cart", false, Sheet::kAddToCartText, kAddPath,
         QStringLiteral("آزمون آزمون آزمایشی سراسری به سبد خرید اضافه شد")},
        {"in the cart", true, Sheet::kRemoveFromCartText, api(QStringLiteral("financial/list/91")),
         QStringLiteral("آزمون آزمون آزمایشی سراسری از سبد خرید حذف شد")},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        openWindow();
        open(forSale(given.inCart), OnlineExamBottomSheetType::buy);
        EXPECT_EQ(cartReading(), given.reading);
        // The server's count runs on for the whole test, so the case compares with the number
        // before its own press.
        const int asked = server.requestCount(given.path);
        content->cartButton()->button()->click();
        // One pass of the event loop lets the press take effect, while the delayed answer is still
        // to come.
        QCoreApplication::processEvents();
        EXPECT_TRUE(content->cartButton()->isLoading());
        content->cartButton()->button()->click();
        ASSERT_TRUE(eventually([&] { return !sheetShown(); }));
        EXPECT_EQ(server.requestCount(given.path), asked + 1) << "a press while busy sends nothing";
        // Comparing the whole list also rules out a second snack from the ignored press.
        EXPECT_EQ(snackBars, QStringList{given.snack});
    }
}

TEST_F(OnlineExamBuyModeTest, AFailedCartChangeKeepsTheSheetOpenAndSaysWhy)
{
    // An error that carries a detail shows the server's own words. One without it falls back to
    // the sheet's general message.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        QString toast;
    } cases[] = {
        {"refused", 400, R"({"metadata":{"error":{"detail":"این آزمون قبلا به سبد اضافه شده است"}}})",
         QStringLiteral("این آزمون قبلا به سبد اضافه شده است")},
        {"without detail", 500, R"({})", Sheet::kLoadFailedMessage},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        openWindow();
        server.answer(kAddPath, ScriptedAnswer::json(given.status, given.body));
        open(forSale(false), OnlineExamBottomSheetType::buy);
        content->cartButton()->button()->click();
        ASSERT_TRUE(eventually([&] { return !content->cartButton()->isLoading(); }));
        settle();
        EXPECT_TRUE(sheetShown());
        EXPECT_EQ(toasts(), QStringList{given.toast});
        // The button must go back to offering the add, since the server did not take the change.
        EXPECT_EQ(cartReading(), Sheet::kAddToCartText);
        EXPECT_TRUE(snackBars.isEmpty());
    }
}

// The guarded zone's log, of this case alone.
class ZoneLogOfThisCase {
public:
    // Both members are initialised before this body runs, so previous_ holds the old path before
    // the log is pointed at the temporary folder.
    ZoneLogOfThisCase() { DeveloperLog::instance().setFilePath(dir_.filePath("developer.log")); }
    // The destructor's body runs before the members are destroyed, so the log has left the folder
    // by the time dir_ removes it.
    ~ZoneLogOfThisCase() { DeveloperLog::instance().setFilePath(previous_); }
    // A copy would put the old path back a second time, at the end of its own life.
    ZoneLogOfThisCase(const ZoneLogOfThisCase&) = delete;
    ZoneLogOfThisCase& operator=(const ZoneLogOfThisCase&) = delete;

    // A file that cannot be opened reads as empty, so a log that was never created and one without
    // entries compare equal.
    QByteArray entries() const
    {
        QFile file(dir_.filePath("developer.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    const QString previous_ = DeveloperLog::instance().filePath();
};

// The store is the opening page's: its route closes it when the page leaves, while the sheet
// may still stand. The change's answer then ends nothing but the wait.
TEST_F(OnlineExamBuyModeTest, ACartChangeWhoseStoreClosedFreesTheButtonAndIsNoFailure)
{
    server.answer(kAddPath,
                  ScriptedAnswer::json(200, R"({"data":{"item_type":"exam","item_id":801,"item_cart_id":91}})")
                      .after(std::chrono::milliseconds(200)));
    // Set up before the sheet opens, so that whatever the whole case logs lands in this file.
    const ZoneLogOfThisCase zoneLog;
    open(forSale(false), OnlineExamBottomSheetType::buy);
    content->cartButton()->button()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(content->cartButton()->isLoading());
    // The answer is still up to 200 ms away, so it arrives after the store has closed.
    store->close();

    EXPECT_TRUE(eventually([&] { return !content->cartButton()->isLoading(); }));
    settle();
    EXPECT_TRUE(sheetShown());
    // The server accepted the add, yet the sheet keeps its old reading because the closed store no
    // longer applies the change.
    EXPECT_EQ(cartReading(), Sheet::kAddToCartText);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_EQ(zoneLog.entries(), QByteArray());
}

} // namespace
} // namespace zendor::test
