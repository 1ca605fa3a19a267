/*
 * Sends purchases and coupon checks through the payment module's use cases and compares the
 * recorded JSON bodies with the expected ones. SetUp scripts the answers first and wires the use
 * cases over the current connection gate; a test that changes the gate has to wire them again.
 * Money in the answers counts in thousands of toman, while the use cases hand back whole toman.
 */
#include "features/store/api/payment_module.h"
#include "features/store/payment/domain/check_coupon_use_case.h"
#include "features/store/payment/domain/payment_use_case.h"
#include "tests/test_support/first_screens_fixture.h"

namespace zendor::test {
using namespace zendor::store;
namespace {

class PaymentRequestTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        useWiring();
        // Both payment paths give the same answer, so the table test can mix carts and single
        // items.
        for (const char* path : {"financial/direct-pay", "financial/pay-order"})
            server.answer(api(path), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":12,"receipt_id":4}})"));
    }

    // The module's use cases over the gate as it is now.
    void useWiring()
    {
        paymentServices = wiredLocator({payment::registerServices});
        pay = paymentServices->get<PaymentUseCase>();
        checkCoupon = paymentServices->get<CheckCouponUseCase>();
    }

    static Json bodyOf(const RecordedRequest& request) { return Json::parse(request.body.toStdString()); }

    WiredLocator paymentServices;
    std::shared_ptr<PaymentUseCase> pay;
    std::shared_ptr<CheckCouponUseCase> checkCoupon;
};

TEST_F(PaymentRequestTest, EachPurchaseGoesToItsRequestWithItsBody)
{
    // A cart goes to pay-order as order_id, and its category is dropped: the first row passes 5
    // and expects no cat_id. Other kinds go to direct-pay with item_id and item_type. An absent
    // category or code leaves its key out instead of sending null, and "OFF " keeps its trailing
    // space.
    const struct {
        PaymentParams params;
        const char* path;
        const char* body;
    } cases[] = {
        {{77, BuyItemType::cart, PaymentType::wallet, 5, QStringLiteral("CART10")},
         "financial/pay-order",
         R"({"order_id":77,"platform":"app","pay_type":"wallet","discount_code":"CART10"})"},
        {{77, BuyItemType::cart, PaymentType::webGate, std::nullopt, std::nullopt},
         "financial/pay-order",
         R"({"order_id":77,"platform":"app","pay_type":"webgate"})"},
        {{501, BuyItemType::quizPackage, PaymentType::webGate, 100, std::nullopt},
         "financial/direct-pay",
         R"({"item_id":501,"platform":"app","pay_type":"webgate","item_type":"quiz_package","cat_id":100})"},
        {{9, BuyItemType::subscribePack, PaymentType::wallet, std::nullopt, QStringLiteral("OFF ")},
         "financial/direct-pay",
         R"({"item_id":9,"platform":"app","pay_type":"wallet","item_type":"subscribe_pack","discount_code":"OFF "})"},
        {{3, BuyItemType::exam, PaymentType::wallet, std::nullopt, std::nullopt},
         "financial/direct-pay",
         R"({"item_id":3,"platform":"app","pay_type":"wallet","item_type":"exam"})"},
    };
    for (const auto& c : cases) {
        const QString path = api(QString::fromLatin1(c.path));
        // Rows share paths and the server keeps earlier requests, so each row checks for one more
        // than before.
        const qsizetype before = server.requests(path).size();
        const auto answer = test::awaitTask(pay->call(c.params));
        ASSERT_EQ(server.requests(path).size(), before + 1) << c.body;
        EXPECT_EQ(bodyOf(server.requests(path).back()), Json::parse(c.body));
        ASSERT_TRUE(answer.data().data);
        // The scripted 12 is in thousands: 12 x 1,000 = 12,000 toman.
        EXPECT_EQ(answer.data().data->walletBalance, 12000);
    }
}

TEST_F(PaymentRequestTest, ACouponCheckSendsItsCodeAndReadsTomanAndWrongKindsFail)
{
    const QString path = api("financial/coupon-card");
    server.answer(path, ScriptedAnswer::json(200, R"({"data":{"item_price":0.5,"coupon_code_discount":49.5}})"));
    const auto answer = test::awaitTask(checkCoupon->call({QString(), BuyItemType::quizPackage, 501}));
    EXPECT_EQ(bodyOf(server.requests(path).at(0)),
              Json::parse(R"({"item_id":501,"item_type":"quiz_package","coupon_code":""})"));
    ASSERT_TRUE(answer.data().data);
    // Fractions survive the conversion: 0.5 becomes 500 and 49.5 becomes 49,500.
    EXPECT_EQ(answer.data().data->itemPrice, 500);
    EXPECT_EQ(answer.data().data->couponCodeDiscount, 49500);
    EXPECT_EQ(answer.data().data->couponCodeDiscountPercent, std::nullopt);

    // The price is now a string, which must fail the whole answer rather than be parsed as a
    // number.
    server.answer(path, ScriptedAnswer::json(200, R"({"data":{"item_price":"0.5"}})"));
    try {
        test::awaitTask(checkCoupon->call({QStringLiteral("X"), BuyItemType::exam, 3}));
        ADD_FAILURE() << "a wrong kind must fail";
    } catch (const DataFailed& failure) {
        // typeid asks for AppException itself, so a more specific error class would not pass.
        EXPECT_EQ(typeid(*failure.error()), typeid(AppException));
    }
}

TEST_F(PaymentRequestTest, OfflineSendsNothing)
{
    goOffline();
    // The use cases from SetUp were wired while online; without new wiring the offline gate would
    // not be the one they ask.
    useWiring();
    EXPECT_THROW(test::awaitTask(pay->call({501, BuyItemType::quizPackage, PaymentType::wallet, 100, std::nullopt})),
                 DataFailed);
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
} // namespace zendor::test
