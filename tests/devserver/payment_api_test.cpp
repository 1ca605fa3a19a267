#include "tests/devserver/dev_server_fixture.h"
#include "tools/devserver/api_error.h"
#include "tools/devserver/carts.h"

namespace zendor::devserver::test {
namespace {

constexpr const char* kShortBalance = "موجودی کیف پول کافی نیست";

class PaymentApiTest : public DevServerFixture {
protected:
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        Json& packages = seed["catalogue"]["packages"];
        for (const auto& [id, price] : {std::pair{502, 45}, {503, 30}, {504, 5}})
            packages.push_back(Json{{"id", id},
                                    {"category_id", 100},
                                    {"title", "بسته " + std::to_string(id)},
                                    {"price", price},
                                    {"provider", "زندور"},
                                    {"created", "2024-01-10T08:00:00Z"},
                                    {"updated", nullptr},
                                    {"active", true},
                                    {"questions", Json::array({Json{{"id", id * 10}, {"question_text", "؟"}}})}});
        seed["store"] = Json{{"wallets", {{{"user_id", 7}, {"balance", 45}}}}};
        seed["cart"] = Json::parse(R"({
          "coupon_codes": [{"code": "TAKHFIF10", "amount": 10}, {"code": "NOROOZ20", "amount": 20, "expired": true}],
          "rows": [{"user_id": 7, "item_type": "quiz_package", "item_id": 502},
                   {"user_id": 7, "item_type": "quiz_package", "item_id": 504}]
        })");
        return seed;
    }

    void SetUp() override
    {
        DevServerFixture::SetUp();
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    static std::string directPay(int itemId, const char* payType, const char* code = nullptr)
    {
        Json body{{"item_id", itemId}, {"platform", "app"}, {"pay_type", payType}, {"item_type", "quiz_package"}};
        body["cat_id"] = 100;
        if (code)
            body["discount_code"] = code;
        return body.dump();
    }

    double balance(const std::string& bearer)
    {
        return get("accounts/wallet/", bearer).body.at("data").at("wallet_balance").get<double>();
    }

    int detailStatus(int packageId, const std::string& bearer)
    {
        return get("user-purchases/quiz-package/detail/" + std::to_string(packageId), bearer).status;
    }

    // Follows the answer's gateway address and presses one of the fake bank's buttons.
    std::string finishAtGateway(const Answer& answer, const std::string& choice)
    {
        const std::string url = answer.body.at("data").at("redirect_url").get<std::string>();
        const std::string prefix = "https://127.0.0.1:" + std::to_string(port_);
        EXPECT_EQ(url.rfind(prefix + "/fake-gateway/", 0), 0U) << url;
        const auto finished = makeClient()->Post(url.substr(prefix.size()) + "/" + choice);
        EXPECT_TRUE(finished);
        EXPECT_EQ(finished->status, 303);
        return finished->get_header_value("Location");
    }

    // The order "financial/list" names for the signed-in user's cart.
    std::string payOrder(const char* payType, const char* code = nullptr)
    {
        Json body{{"order_id", get("financial/list", access).body.at("data").at("order_id")},
                  {"platform", "app"},
                  {"pay_type", payType}};
        if (code)
            body["discount_code"] = code;
        return body.dump();
    }

    std::string access;
};

TEST_F(PaymentApiTest, BadInputGets400OrNotFoundWithADetail)
{
    const struct {
        const char* path;
        const char* body;
        int status;
        const char* field;
    } cases[] = {
        {"financial/direct-pay", R"({"platform":"app","pay_type":"wallet","item_type":"quiz_package"})", 400,
         "item_id"},
        {"financial/direct-pay", R"({"item_id":"502","platform":"app","pay_type":"wallet","item_type":"quiz_package"})",
         400, "item_id"},
        {"financial/direct-pay", R"({"item_id":502,"platform":"web","pay_type":"wallet","item_type":"quiz_package"})",
         400, "platform"},
        {"financial/direct-pay", R"({"item_id":502,"platform":"app","pay_type":"Wallet","item_type":"quiz_package"})",
         400, "pay_type"},
        {"financial/direct-pay", R"({"item_id":502,"platform":"app","pay_type":"wallet","item_type":"cart"})", 400,
         "item_type"},
        {"financial/direct-pay",
         R"({"item_id":502,"platform":"app","pay_type":"wallet","item_type":"quiz_package","cat_id":"100"})", 400,
         "cat_id"},
        {"financial/direct-pay", R"({"item_id":999,"platform":"app","pay_type":"wallet","item_type":"quiz_package"})",
         400, "item_id"},
        {"financial/direct-pay", R"({"item_id":501,"platform":"app","pay_type":"wallet","item_type":"quiz_package"})",
         400, "item_id"},
        {"financial/direct-pay", R"({"item_id":3,"platform":"app","pay_type":"wallet","item_type":"exam"})", 404,
         "item_id"},
        {"financial/direct-pay",
         R"({"item_id":502,"platform":"app","pay_type":"wallet","item_type":"quiz_package","discount_code":"NOROOZ20"})",
         400, "discount_code"},
        {"financial/direct-pay",
         R"({"item_id":504,"platform":"app","pay_type":"webgate","item_type":"quiz_package","discount_code":"TAKHFIF10"})",
         400, "pay_type"},
        {"financial/pay-order", R"({"order_id":1,"platform":"app","pay_type":"wallet"})", 400, "order_id"},
        {"financial/pay-order", R"({"order_id":9001,"pay_type":"wallet"})", 400, "platform"},
        {"financial/coupon-card", R"({"item_id":502,"item_type":"quiz_package","coupon_code":""})", 400, "coupon_code"},
        {"financial/coupon-card", R"({"item_id":502,"item_type":"quiz_package"})", 400, "coupon_code"},
    };
    for (const auto& c : cases) {
        const Answer refused = post(c.path, c.body, access);
        EXPECT_EQ(refused.status, c.status) << c.path << " " << c.body;
        EXPECT_FALSE(errorDetail(refused).empty()) << c.body;
        EXPECT_EQ(errorField(refused), c.field) << c.body;
    }
    EXPECT_EQ(post("financial/direct-pay", directPay(502, "wallet")).status, 401);
    EXPECT_EQ(balance(access), 45);
}

TEST_F(PaymentApiTest, ACouponTakesAFixedAmountOffNeverBelowZero)
{
    const struct {
        int item;
        const char* code;
        const char* answer;
    } cases[] = {
        {502, "TAKHFIF10",
         R"({"item_price":35.0,"coupon_code_discount":10.0,"coupon_code_discount_percent":null,"coupon_code_remain_price_ceiling":null})"},
        {504, "TAKHFIF10",
         R"({"item_price":0.0,"coupon_code_discount":5.0,"coupon_code_discount_percent":null,"coupon_code_remain_price_ceiling":null})"},
    };
    for (const auto& c : cases) {
        const Answer checked =
            post("financial/coupon-card",
                 Json{{"item_id", c.item}, {"item_type", "quiz_package"}, {"coupon_code", c.code}}.dump(), access);
        ASSERT_EQ(checked.status, 200) << checked.body.dump();
        EXPECT_EQ(checked.body.at("data"), Json::parse(c.answer));
    }
    const Answer expired =
        post("financial/coupon-card", R"({"item_id":502,"item_type":"quiz_package","coupon_code":"NOROOZ20"})", access);
    EXPECT_EQ(expired.status, 400);
    EXPECT_EQ(errorDetail(expired), "مهلت استفاده از این کد تخفیف تمام شده است");
}

TEST_F(PaymentApiTest, AWalletPurchaseDeductsGrantsOnceAndAddsAReceipt)
{
    ASSERT_EQ(detailStatus(502, access), 404);
    const Answer paid = post("financial/direct-pay", directPay(502, "wallet", "TAKHFIF10"), access);
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.body.at("data").at("wallet_balance"), 10.0);
    EXPECT_TRUE(paid.body.at("data").at("redirect_url").is_null());
    EXPECT_TRUE(paid.body.at("data").at("receipt_id").is_number_integer());
    EXPECT_EQ(detailStatus(502, access), 200);
    EXPECT_EQ(post("financial/direct-pay", directPay(502, "wallet"), access).status, 400);

    const Answer receipts = get("financial/receipt", access);
    EXPECT_EQ(receipts.body.at("data").at(0).at("price"), 35.0);
    EXPECT_EQ(receipts.body.at("data").at(0).at("transaction_type"), "decrease");
    EXPECT_EQ(receipts.body.at("data").at(0).at("ref_id"), paid.body.at("data").at("receipt_id"));

    const Answer shortOf = post("financial/direct-pay", directPay(503, "wallet"), access);
    EXPECT_EQ(shortOf.status, 400);
    EXPECT_EQ(errorDetail(shortOf), kShortBalance);
    EXPECT_EQ(balance(access), 10);
    EXPECT_EQ(detailStatus(503, access), 404);
}

TEST_F(PaymentApiTest, AGatewayPurchaseGrantsAtPayOnlyAndReturnsWithItsType)
{
    const std::string newcomer = signIn(newPhone).at("access").get<std::string>();
    const Answer started = post("financial/direct-pay", directPay(502, "webgate"), newcomer);
    ASSERT_EQ(started.status, 200) << started.body.dump();
    EXPECT_TRUE(started.body.at("data").at("wallet_balance").is_null());
    EXPECT_EQ(detailStatus(502, newcomer), 404);
    EXPECT_EQ(finishAtGateway(started, "pay"),
              "zendor://app/purchaseResultPage?result=pass&purchase_type=quiz_package");
    EXPECT_EQ(detailStatus(502, newcomer), 200);
    EXPECT_EQ(balance(newcomer), 0);

    const Answer cancelled = post("financial/direct-pay", directPay(503, "webgate"), newcomer);
    EXPECT_EQ(finishAtGateway(cancelled, "cancel"),
              "zendor://app/purchaseResultPage?result=fail&purchase_type=quiz_package");
    EXPECT_EQ(detailStatus(503, newcomer), 404);
}

TEST_F(PaymentApiTest, ACartOrderIsPaidWholeGrantsItsRowsAndEmptiesTheCart)
{
    const std::string order = payOrder("wallet");
    const Answer started = post("financial/pay-order", payOrder("webgate", "TAKHFIF10"), access);
    ASSERT_EQ(started.status, 200) << started.body.dump();
    EXPECT_EQ(finishAtGateway(started, "cancel"),
              "zendor://app/purchaseResultPage?result=fail&purchase_type=cart_order");

    const Answer tooDear = post("financial/pay-order", payOrder("wallet"), access);
    EXPECT_EQ(errorDetail(tooDear), kShortBalance);
    const Answer expired = post("financial/pay-order", payOrder("wallet", "NOROOZ20"), access);
    EXPECT_EQ(errorField(expired), "discount_code");
    const Answer paid = post("financial/pay-order", payOrder("wallet", "TAKHFIF10"), access);
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.body.at("data").at("wallet_balance"), 5.0);
    EXPECT_EQ(detailStatus(502, access), 200);
    EXPECT_EQ(detailStatus(504, access), 200);
    EXPECT_TRUE(get("financial/list", access).body.at("data").at("item_list").empty());
    EXPECT_EQ(post("financial/pay-order", order, access).status, 400);
}

TEST_F(PaymentApiTest, ACartRowBoughtMeanwhileStopsTheOrder)
{
    ASSERT_EQ(post("financial/direct-pay", directPay(504, "wallet"), access).status, 200);
    const Answer refused = post("financial/pay-order", payOrder("wallet"), access);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(errorField(refused), "order_id");
    EXPECT_EQ(balance(access), 40);
}

TEST(PaymentSeed, TheShippedCartCodesAlsoServeASinglePurchase)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    const Catalogue catalogue(seed.categories, seed.packages);
    const Accounts accounts(seed.users, seed.signUpGiftPackage, systemClock());
    const Carts carts(seed.cart, catalogue, accounts);
    const double price = seed.packages.back().price;
    EXPECT_EQ(carts.priceAfterCode("TAKHFIF20", price, "coupon_code"), std::max(0.0, price - 20));
    EXPECT_THROW(carts.priceAfterCode("OLD30", price, "coupon_code"), ApiError);
}

} // namespace
} // namespace zendor::devserver::test
