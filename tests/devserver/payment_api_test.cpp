/*
 * Drives the payment endpoints over HTTP: a request starts a wallet or gateway payment, and the
 * tests then read the balance, the receipts, the cart and the package detail to see what it
 * changed. PaymentApiTest adds small prices, two coupons, a cart and a wallet of 45 to the shared
 * seed, so a single purchase can use up most of the money. ShippedStore runs the same helpers
 * against the seed file named by ZENDOR_DEVSERVER_SEED. A wallet payment settles in its own
 * answer, whereas a gateway payment settles when finishAtGateway ends it.
 */
#include "tests/devserver/purchase_fixture.h"

#include <fstream>

namespace zendor::devserver::test {
namespace {

// Expected word for word whether the wallet falls short of one item or of a whole cart.
constexpr const char* kShortBalance = "موجودی کیف پول کافی نیست";

class PaymentApiTest : public PurchaseFixture {
protected:
    // The amounts depend on each other: the wallet of 45 covers package 502 exactly, yet not the
    // cart, whose rows 502 and 504 cost 45 + 5 = 50. With TAKHFIF10 the cart costs 40 and becomes
    // payable. Changing one amount shifts the expected balances in the tests below.
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        for (const auto& [id, price] : {std::pair{502, 45}, {503, 30}, {504, 5}})
            seed["catalogue"]["packages"].push_back(seedPackage(id, price));
        seed["store"] = Json{{"wallets", {{{"user_id", 7}, {"balance", 45}}}}};
        // NOROOZ20 is listed but expired, so refusing it exercises the expiry and not the lookup
        // of an unknown code.
        seed["cart"] = Json::parse(R"({
          "coupon_codes": [{"code": "TAKHFIF10", "amount": 10}, {"code": "NOROOZ20", "amount": 20, "expired": true}],
          "rows": [{"user_id": 7, "item_type": "quiz_package", "item_id": 502},
                   {"user_id": 7, "item_type": "quiz_package", "item_id": 504}]
        })");
        return seed;
    }

    Answer buyPackage(int id, const char* payType, const char* code = nullptr)
    {
        return directPay("quiz_package", id, payType, code);
    }
};

// Each answer must name the field at fault. Two rows depend on the seed: package 501 is already
// owned by the seeded user, and package 504 costs 5, so TAKHFIF10 brings it to 0 and leaves
// nothing to pay at the gateway, which is reported on pay_type. Ids must be JSON numbers, and
// pay_type is matched with its case.
TEST_F(PaymentApiTest, BadInputGets400WithADetail)
{
    const struct {
        const char* path;
        const char* body;
        const char* field;
    } cases[] = {
        {"financial/direct-pay", R"({"platform":"app","pay_type":"wallet","item_type":"quiz_package"})", "item_id"},
        {"financial/direct-pay", R"({"item_id":"502","platform":"app","pay_type":"wallet","item_type":"quiz_package"})",
         "item_id"},
        {"financial/direct-pay", R"({"item_id":502,"platform":"web","pay_type":"wallet","item_type":"quiz_package"})",
         "platform"},
        {"financial/direct-pay", R"({"item_id":502,"platform":"app","pay_type":"Wallet","item_type":"quiz_package"})",
         "pay_type"},
        {"financial/direct-pay", R"({"item_id":502,"platform":"app","pay_type":"wallet","item_type":"cart"})",
         "item_type"},
        {"financial/direct-pay",
         R"({"item_id":502,"platform":"app","pay_type":"wallet","item_type":"quiz_package","cat_id":"100"})", "cat_id"},
        {"financial/direct-pay", R"({"item_id":999,"platform":"app","pay_type":"wallet","item_type":"quiz_package"})",
         "item_id"},
        {"financial/direct-pay", R"({"item_id":501,"platform":"app","pay_type":"wallet","item_type":"quiz_package"})",
         "item_id"},
        {"financial/direct-pay", R"({"item_id":3,"platform":"app","pay_type":"wallet","item_type":"exam"})", "item_id"},
        {"financial/direct-pay",
         R"({"item_id":502,"platform":"app","pay_type":"wallet","item_type":"quiz_package","discount_code":"NOROOZ20"})",
         "discount_code"},
        {"financial/direct-pay",
         R"({"item_id":504,"platform":"app","pay_type":"webgate","item_type":"quiz_package","discount_code":"TAKHFIF10"})",
         "pay_type"},
        {"financial/pay-order", R"({"order_id":1,"platform":"app","pay_type":"wallet"})", "order_id"},
        {"financial/pay-order", R"({"order_id":9001,"pay_type":"wallet"})", "platform"},
        {"financial/coupon-card", R"({"item_id":502,"item_type":"quiz_package","coupon_code":""})", "coupon_code"},
        {"financial/coupon-card", R"({"item_id":502,"item_type":"quiz_package"})", "coupon_code"},
    };
    // The loop carries on after a failed check and many rows share one path, so the messages
    // include the body to tell the rows apart.
    for (const auto& c : cases) {
        const Answer refused = post(c.path, c.body, access);
        EXPECT_EQ(refused.status, 400) << c.path << " " << c.body;
        EXPECT_FALSE(errorDetail(refused).empty()) << c.body;
        EXPECT_EQ(errorField(refused), c.field) << c.body;
    }
    EXPECT_EQ(post("financial/direct-pay", directPayBody("quiz_package", 502, "wallet").dump()).status, 401);
    // One check covers the whole loop: had a refused request charged the wallet, it would no
    // longer hold 45.
    EXPECT_EQ(balance(), 45);
}

// The discount reported is the amount really taken off, not the coupon's face value. Package 504
// costs 5, so a coupon of 10 takes off 5 and leaves 0; package 502 gets the full 10 and costs 35.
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
        // Whole objects are compared, so a field too many or too few fails, and the two unused
        // fields must be present as null. Json compares numbers by value, so 35 and 35.0 would be
        // equal here.
        EXPECT_EQ(checked.body.at("data"), Json::parse(c.answer));
    }
    const Answer expired =
        post("financial/coupon-card", R"({"item_id":502,"item_type":"quiz_package","coupon_code":"NOROOZ20"})", access);
    EXPECT_EQ(expired.status, 400);
    EXPECT_EQ(errorDetail(expired), "مهلت استفاده از این کد تخفیف تمام شده است");
}

// Follows one wallet through three tries: the first leaves 45 - (45 - 10) = 10, then a repeat of
// 502 and a purchase of 503 for 30 are both refused and leave the 10 alone.
TEST_F(PaymentApiTest, AWalletPurchaseDeductsGrantsOnceAndAddsAReceipt)
{
    // If the package were open from the start, the 200 after paying would prove nothing.
    ASSERT_EQ(detailStatus(502, access), 404);
    const Answer paid = buyPackage(502, "wallet", "TAKHFIF10");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.body.at("data").at("wallet_balance"), 10.0);
    EXPECT_TRUE(paid.body.at("data").at("redirect_url").is_null());
    EXPECT_TRUE(paid.body.at("data").at("receipt_id").is_number_integer());
    EXPECT_EQ(detailStatus(502, access), 200);
    EXPECT_EQ(buyPackage(502, "wallet").status, 400);

    const Answer receipts = get("financial/receipt", access);
    // The receipt carries the price after the coupon, 35 and not 45, and its ref_id ties it to the
    // receipt_id in the payment's answer.
    EXPECT_EQ(receipts.body.at("data").at(0).at("price"), 35.0);
    EXPECT_EQ(receipts.body.at("data").at(0).at("transaction_type"), "decrease");
    EXPECT_EQ(receipts.body.at("data").at(0).at("ref_id"), paid.body.at("data").at("receipt_id"));

    const Answer shortOf = buyPackage(503, "wallet");
    EXPECT_EQ(shortOf.status, 400);
    EXPECT_EQ(errorDetail(shortOf), kShortBalance);
    EXPECT_EQ(balance(), 10);
    EXPECT_EQ(detailStatus(503, access), 404);
}

TEST_F(PaymentApiTest, AGatewayPurchaseGrantsAtPayOnlyAndReturnsWithItsType)
{
    // The fixture's token is replaced because buyPackage takes none of its own. The new account
    // has an empty wallet, so a purchase that succeeds here cannot have been paid from it.
    access = signIn(newPhone).at("access").get<std::string>();
    const std::string newcomer = access;
    const Answer started = buyPackage(502, "webgate");
    ASSERT_EQ(started.status, 200) << started.body.dump();
    EXPECT_TRUE(started.body.at("data").at("wallet_balance").is_null());
    // A started payment grants nothing yet; the same check turns to 200 after the gateway reports
    // "pay".
    EXPECT_EQ(detailStatus(502, newcomer), 404);
    EXPECT_EQ(finishAtGateway(started, "pay"),
              "zendor://app/purchaseResultPage?result=pass&purchase_type=quiz_package");
    EXPECT_EQ(detailStatus(502, newcomer), 200);
    EXPECT_EQ(balance(newcomer), 0);

    const Answer cancelled = buyPackage(503, "webgate");
    EXPECT_EQ(finishAtGateway(cancelled, "cancel"),
              "zendor://app/purchaseResultPage?result=fail&purchase_type=quiz_package");
    EXPECT_EQ(detailStatus(503, newcomer), 404);
}

// The coupon comes off the order once, not off each row: 45 + 5 - 10 = 40, which leaves 5 of the
// wallet's 45. Taken off both rows, the order would cost 35 + 0 and leave 10.
TEST_F(PaymentApiTest, ACartOrderIsPaidWholeGrantsItsRowsAndEmptiesTheCart)
{
    // Built before anything is paid, so the last request can send the same order again once its
    // cart has been emptied.
    const Json order = payOrderBody("wallet");
    const Answer started = payOrder("webgate", "TAKHFIF10");
    ASSERT_EQ(started.status, 200) << started.body.dump();
    // Cancelling must leave the cart and the coupon usable, since the payments below need both
    // again.
    EXPECT_EQ(finishAtGateway(started, "cancel"),
              "zendor://app/purchaseResultPage?result=fail&purchase_type=cart_order");

    const Answer tooDear = payOrder("wallet");
    EXPECT_EQ(errorDetail(tooDear), kShortBalance);
    const Answer expired = payOrder("wallet", "NOROOZ20");
    EXPECT_EQ(errorField(expired), "discount_code");
    const Answer paid = payOrder("wallet", "TAKHFIF10");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.body.at("data").at("wallet_balance"), 5.0);
    EXPECT_EQ(detailStatus(502, access), 200);
    EXPECT_EQ(detailStatus(504, access), 200);
    EXPECT_TRUE(get("financial/list", access).body.at("data").at("item_list").empty());
    EXPECT_EQ(post("financial/pay-order", order.dump(), access).status, 400);
}

// Buying 504 alone takes 5 from the wallet, leaving 40, and takes its row from the cart, leaving
// 45 to pay. The order then costs 45 - 10 = 35 and the balance ends at 5; an order still charging
// for 504 would cost 40 and leave 0.
TEST_F(PaymentApiTest, ACartRowBoughtOnItsOwnLeavesTheCartAndTheOrderPaysTheRest)
{
    ASSERT_EQ(buyPackage(504, "wallet").status, 200);
    const Json rest = cart();
    ASSERT_EQ(rest.at("item_list").size(), 1U);
    EXPECT_EQ(rest.at("item_list")[0].at("item_id"), 502);
    EXPECT_EQ(rest.at("total_amount"), 45.0);
    const Answer paid = payOrder("wallet", "TAKHFIF10");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(balance(), 5.0);
    EXPECT_EQ(detailStatus(502, access), 200);
    EXPECT_TRUE(cart().at("item_list").empty());
}

// The shipped seed: its first user's cart holds package 504 (38) and plan 402, pack 4's
// three months (120), and the wallet holds 250.
class ShippedStore : public PurchaseFixture {
protected:
    // Json::parse throws on a missing or malformed file, so such a test fails instead of running
    // on an empty store.
    Json seedDocument() const override { return Json::parse(std::ifstream(ZENDOR_DEVSERVER_SEED)); }
};

// The cart costs 38 + 120 = 158, and 250 - 158 = 92 stays in the wallet. Editing the cart, prices
// or balance in the seed file means changing these figures too.
TEST_F(ShippedStore, TheSeededCartIsPricedFromTheStoreAndPayingItGrantsEveryRow)
{
    const Json seeded = cart();
    ASSERT_EQ(seeded.at("item_list").size(), 2U);
    const Json& plan = seeded.at("item_list")[1];
    EXPECT_EQ(plan.at("item_type"), "subscribe_pack");
    EXPECT_EQ(plan.at("item_title"), "آزمونهای کنکور تجربی - شیمی - سه ماهه");
    EXPECT_EQ(plan.at("item_price"), 120.0);
    EXPECT_EQ(seeded.at("total_amount"), 158.0);

    const Answer paid = payOrder("wallet");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.body.at("data").at("wallet_balance"), 92.0);
    EXPECT_EQ(detailStatus(504, access), 200);
    const Json mine = get("user-purchases/subscribe-pack/list/?page=1", access).body.at("data");
    // Searches the list rather than reading its first row, so other packs held by the user do not
    // matter. A held pack keeps title and plan in two fields, which the cart joins with a dash in
    // item_title.
    EXPECT_TRUE(std::any_of(mine.begin(), mine.end(), [](const Json& held) {
        return held.at("subscribe_pack") == "آزمونهای کنکور تجربی - شیمی" && held.at("subscribe_plan") == "سه ماهه";
    })) << mine.dump();
    EXPECT_TRUE(cart().at("item_list").empty());
}

// The coupon check takes an item and no order, so the cart's total plays no part: package 504
// costs 38 in this seed, and TAKHFIF20 leaves 18.
TEST_F(ShippedStore, TheShippedCartCodesAlsoServeASinglePurchase)
{
    const auto check = [&](const char* code) {
        return post("financial/coupon-card",
                    Json{{"item_id", 504}, {"item_type", "quiz_package"}, {"coupon_code", code}}.dump(), access);
    };
    const Answer valid = check("TAKHFIF20");
    ASSERT_EQ(valid.status, 200) << valid.body.dump();
    EXPECT_EQ(valid.body.at("data").at("item_price"), 18.0);
    EXPECT_EQ(valid.body.at("data").at("coupon_code_discount"), 20.0);
    EXPECT_EQ(check("OLD30").status, 400);
}

} // namespace
} // namespace zendor::devserver::test
