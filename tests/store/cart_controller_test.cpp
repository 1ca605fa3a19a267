/*
 * Drives a cart controller through loading, coupons, deletions and clearing, and checks its state
 * after each step. A test gets a loaded controller, scripts the next answer, awaits the call and
 * then reads the status, the cart data, the coupon code and the payable amount. Listeners receive
 * states through the event queue, whereas state() can be read as soon as a call has been awaited.
 * The removed item list is what the controller reports about rows that left the cart, so several
 * tests check that failures add nothing to it.
 */
#include "core/base/model/value_operations.h"
#include "tests/store/cart_fixture.h"

namespace zendor::test {
using namespace zendor::store;
namespace {

class CartControllerTest : public CartFixture {
protected:
    // Scripts the cart answer before the controller asks for it and returns once the load has
    // finished. A failed load is reported here, but the controller is still returned.
    std::shared_ptr<CartController> loaded(const char* cart = kThreeRowCart)
    {
        server.answer(cartPath(), ScriptedAnswer::json(200, cart));
        auto controller = makeController();
        awaitTask(controller->loadCart());
        EXPECT_EQ(controller->state().status, CartStateStatus::loadedItems);
        return controller;
    }

    // Records every state the controller delivers from now on; states still queued from
    // earlier calls are delivered first, unrecorded.
    void record(CartController& controller)
    {
        QCoreApplication::processEvents();
        controller.listen(&context_, [this](const CartState& s) { delivered_.push_back(s.status); });
    }
    // The returned list is cumulative: it holds everything since record(), not just what came
    // after the previous call.
    std::vector<CartStateStatus> delivered()
    {
        QCoreApplication::processEvents();
        return delivered_;
    }

    // Takes the raw JSON of the data value and wraps it in the answer's envelope; it replaces the
    // coupon answer scripted before.
    void answerCoupon(const char* data)
    {
        server.answer(api("financial/cart/coupon-card"),
                      ScriptedAnswer::json(200, QByteArray(R"({"data":)") + data + "}"));
    }

    QObject context_;
    std::vector<CartStateStatus> delivered_;
};

TEST_F(CartControllerTest, PayableAmountInWholeToman)
{
    struct Case {
        const char* name;
        const char* cart;
        const char* coupon; // the answer's data; null: no check
        qint64 payable;
    };
    // The total of 250 deliberately differs from the row's price of 100, so a result built from
    // the rows instead of total_amount would be noticed.
    const char* const oneRow = R"({"data":{"item_list":[{"id":1,"item_id":5,"item_type":"quiz_package",
        "item_price":100}],"total_amount":250,"order_id":9}})";
    const char* const fractions = R"({"data":{"item_list":[{"id":1,"item_id":5,"item_type":"quiz_package",
        "item_price":0.8}],"total_amount":1.2,"order_id":9}})";
    const char* const noPrices = R"({"data":{"item_list":[{"id":1,"item_id":5,"item_type":"quiz_package"}]}})";
    // An item coupon lowers the total by the row's price minus the coupon's price: 250000 -
    // (100000 - 70000) = 220000, and with fractions 1200 - (800 - 600) = 1000. A whole-order
    // coupon subtracts its discount, 250000 - 30000 = 220000, and the result stops at 0 when the
    // discount is larger. A missing amount or coupon price takes nothing off, and a missing total
    // counts as 0.
    const Case cases[] = {
        {"no coupon", oneRow, nullptr, 250000},
        {"item coupon", oneRow, R"({"item_id":5,"item_type":"quiz_package","item_price":70})", 220000},
        {"whole-order coupon", oneRow, R"({"item_type":"cart","coupon_code_discount":30})", 220000},
        {"same id of another type is the whole order", oneRow,
         R"({"item_id":5,"item_type":"exam","item_price":70,"coupon_code_discount":30})", 220000},
        {"discount above total", oneRow, R"({"item_type":"cart","coupon_code_discount":300})", 0},
        {"fractions of thousands", fractions, R"({"item_id":5,"item_type":"quiz_package","item_price":0.6})", 1000},
        {"whole order without amount", oneRow, R"({"item_type":"cart","coupon_code_discount_percent":10})", 250000},
        {"row without price, no total", noPrices, R"({"item_id":5,"item_type":"quiz_package","item_price":70})", 0},
        {"coupon without item price", oneRow, R"({"item_id":5,"item_type":"quiz_package"})", 250000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = loaded(c.cart);
        if (c.coupon) {
            answerCoupon(c.coupon);
            awaitTask(controller->checkCartCoupon("OFF", 9));
            // Several cases expect the undiscounted 250000, which would also come out if the
            // coupon had been refused, so the check must be known to have succeeded first.
            ASSERT_EQ(controller->state().status, CartStateStatus::checkCouponCodeLoaded);
        }
        EXPECT_EQ(controller->payableAmount(), c.payable);
    }
}

TEST_F(CartControllerTest, CouponCodeIsSentAndKeptInLatinDigitsAndRemovingItClearsMarks)
{
    auto controller = loaded();
    answerCoupon(R"({"item_id":501,"item_type":"quiz_package","item_price":200})");
    // The code is typed in Persian digits; both the request and the stored code must hold "123".
    awaitTask(controller->checkCartCoupon(QStringLiteral("۱۲۳"), 9));
    const auto sent = server.requests(api("financial/cart/coupon-card"));
    EXPECT_EQ(Json::parse(sent.value(0).body.toStdString()), Json::parse(R"({"coupon_code":"123","order_id":9})"));
    EXPECT_EQ(controller->cartCouponCode(), QStringLiteral("123"));

    record(*controller);
    controller->markCartCouponItem(*controller->state().checkCouponEntity);
    // One marking delivers two states, initial and then loadedItems.
    EXPECT_EQ(delivered(), (std::vector{CartStateStatus::initial, CartStateStatus::loadedItems}));
    EXPECT_EQ(controller->state().cartData->itemList->front().discountedPrice, 200000);
    // Marking again with the same coupon is not swallowed: it delivers its two states once more,
    // which makes four in the cumulative list.
    controller->markCartCouponItem(*controller->state().checkCouponEntity);
    EXPECT_EQ(delivered().size(), 4u);

    controller->removeCartCoupon();
    EXPECT_EQ(delivered().back(), CartStateStatus::deleteCouponCode);
    EXPECT_FALSE(controller->cartCouponCode());
    EXPECT_FALSE(controller->state().checkCouponEntity);
    EXPECT_FALSE(controller->state().cartData->itemList->front().discountedPrice);
    // With the coupon gone the amount is the cart's own total again, 350 thousand.
    EXPECT_EQ(controller->payableAmount(), 350000);
}

TEST_F(CartControllerTest, AFailedCouponKeepsTheEarlierAnswerAndCode)
{
    auto controller = loaded();
    answerCoupon(R"({"item_type":"cart","coupon_code_discount":50})");
    awaitTask(controller->checkCartCoupon("FIRST", 9));
    server.answer(api("financial/cart/coupon-card"),
                  ScriptedAnswer::json(400, R"({"metadata":{"error":{"detail":"کد نامعتبر است"}}})"));
    // The refused second code must leave the first one fully in force: its code stays stored and
    // its discount still applies, 350000 - 50000 = 300000.
    awaitTask(controller->checkCartCoupon("SECOND", 9));
    EXPECT_EQ(controller->state().status, CartStateStatus::checkCouponCodeFailed);
    EXPECT_TRUE(controller->state().error);
    EXPECT_EQ(controller->cartCouponCode(), QStringLiteral("FIRST"));
    EXPECT_EQ(controller->payableAmount(), 300000);
}

TEST_F(CartControllerTest, DeletingRowsKeepsTypedIdsInOrderAndLowersTheTotal)
{
    auto controller = loaded();
    // Deletions change the loaded entity in place, so this pointer, which owns nothing, can still
    // read the rows and the total after all three.
    const CartListEntity* cart = controller->state().cartData.get();
    for (const char* path : {"financial/list/13", "financial/list/11", "financial/list/12"})
        server.answer(api(path), ScriptedAnswer::json(200, "{}"));
    // The order 13, 11, 12 differs from the order of the rows, so the expected list can only come
    // from the order of deletion. The total falls from 350 thousand by 0, 250 and 100 to 0, and
    // the exam, which has no item id, is still listed by its type.
    awaitTask(controller->deleteCartItem(13));
    awaitTask(controller->deleteCartItem(11));
    awaitTask(controller->deleteCartItem(12));
    EXPECT_EQ(controller->state().status, CartStateStatus::loadedDelete);
    EXPECT_EQ(controller->state().cartData.get(), cart);
    EXPECT_TRUE(cart->itemList->empty());
    EXPECT_EQ(cart->totalAmount, 0);
    const std::vector<CartItemRef> expected{
        {BuyItemType::exam, std::nullopt}, {BuyItemType::quizPackage, 501}, {BuyItemType::subscribePack, 7}};
    EXPECT_EQ(controller->removedItemIds(), expected);
}

TEST_F(CartControllerTest, ASecondDeleteWhileOneWaitsIsIgnoredAndAFailureKeepsTheRow)
{
    auto controller = loaded();
    // The delay keeps the first deletion waiting while the second is attempted.
    server.answer(api("financial/list/11"), ScriptedAnswer::json(500, "{}").after(std::chrono::milliseconds(200)));
    auto first = controller->deleteCartItem(11);
    // Completes without sending anything, since row 11 is still being deleted; no answer is
    // scripted for row 12.
    awaitTask(controller->deleteCartItem(12));
    awaitTask(std::move(first));
    EXPECT_EQ(server.requestCount(api("financial/list/12")), 0);
    EXPECT_EQ(controller->state().status, CartStateStatus::failedDelete);
    EXPECT_TRUE(controller->state().error);
    EXPECT_EQ(controller->state().cartData->itemList->size(), 3u);
    EXPECT_EQ(controller->state().cartData->totalAmount, 350000);
    EXPECT_TRUE(controller->removedItemIds().empty());
}

TEST_F(CartControllerTest, ClearingSendsNothingForAnEmptyCartAndListsEveryRowOtherwise)
{
    auto empty = loaded(R"({"data":{"item_list":[]}})");
    // An empty cart gives false, the same as a failed clearing: the result says whether rows were
    // removed, not whether an error occurred.
    EXPECT_FALSE(awaitTask(empty->clearCart()));
    EXPECT_EQ(server.requestCount(api("financial/list/delete")), 0);

    auto controller = loaded();
    server.answer(api("financial/list/delete"), ScriptedAnswer::json(500, "{}"));
    EXPECT_FALSE(awaitTask(controller->clearCart()));
    EXPECT_EQ(controller->state().status, CartStateStatus::failedItems);
    EXPECT_EQ(controller->state().cartData->itemList->size(), 3u);
    EXPECT_TRUE(controller->removedItemIds().empty());

    server.answer(api("financial/list/delete"), ScriptedAnswer::json(200, "{}"));
    // The same controller can try again after a failure. Success drops the cart data altogether
    // and lists the three rows, including the exam without an item id.
    EXPECT_TRUE(awaitTask(controller->clearCart()));
    EXPECT_FALSE(controller->state().cartData);
    EXPECT_EQ(controller->removedItemIds().size(), 3u);
}

TEST_F(CartControllerTest, AFailedLoadKeepsNothingAndNamesTheFailure)
{
    server.answer(cartPath(), ScriptedAnswer::json(500, "{}"));
    auto controller = makeController();
    awaitTask(controller->loadCart());
    EXPECT_EQ(controller->state().status, CartStateStatus::failedItems);
    EXPECT_FALSE(controller->state().cartData);
    EXPECT_TRUE(controller->state().error);
}

} // namespace
} // namespace zendor::test
