// Buying every kind of item (packages, subscription plans, online exams) by wallet, at the fake
// gateway and through the cart, as one set of rules: what the user holds is not sold again, a
// bought item leaves the cart, a gateway payment pays what it was started for, once.
#include "tests/devserver/purchase_fixture.h"

#include <barrier>
#include <thread>
#include <vector>

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

// Item types as the API spells them. After a gateway payment for a single item, the return link
// repeats the type as its purchase_type.
constexpr const char* kPackage = "quiz_package";
constexpr const char* kPlan = "subscribe_pack";
constexpr const char* kExam = "exam";

// The two cart ways put the item in the cart first and pay the whole order, so the return link
// then says cart_order instead of the item's type.
enum class Way { wallet, gateway, cartByWallet, cartAtGateway };

// User 7 owns package 501, holds pack 2 (plan 21) and every account holds the running exam 40;
// the rest is for sale, prices in thousands of toman.
class PurchaseApi : public PurchaseFixture {
protected:
    // Plans are given as id and price: pack 1 sells 11 for 8 and 12 for 20, pack 2 sells 21 for 10
    // and 22 for 15, pack 3 sells 31 for 10. The wallet of 500 covers the purchases of each test,
    // so a refusal there is not due to a short balance. Pack 2's end time lies far ahead, so that
    // it stays held.
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        for (const auto& [id, price] : {std::pair{502, 45.0}, {503, 30.0}, {504, 5.0}, {505, 25.0}})
            seed["catalogue"]["packages"].push_back(seedPackage(id, price));
        seed["subscriptions"] = Json{
            {"packs", {seedPack(1, {{11, 8}, {12, 20}}), seedPack(2, {{21, 10}, {22, 15}}), seedPack(3, {{31, 10}})}},
            {"held",
             {{{"id", 1},
               {"user", 7},
               {"pack", 2},
               {"plan", planTitle(21)},
               {"created", "2026-01-01T08:00:00.000000+00:00"},
               {"end_time", "2099-01-01T00:00:00.000000+00:00"}}}}};
        // Json::array makes this a list even with one exam in it; the loop below appends the four
        // that cost 12.
        Json exams = Json::array({examForSale(40, -10, 0)});
        for (const int id : {41, 42, 43, 44})
            exams.push_back(examForSale(id, -10, 12));
        seed["exams"] = Json{{"list", exams}, {"granted", {40}}};
        seed["store"] = Json{{"wallets", {{{"user_id", 7}, {"balance", 500}}}}};
        return seed;
    }

    // Pays for the item the given way; for the gateway ways, presses "pay" and gives the return
    // link.
    std::string buy(const std::string& type, std::int64_t id, Way way)
    {
        // The order covers whatever the cart holds, so a caller who expects the price of one item
        // must start with an empty cart.
        if (way == Way::cartByWallet || way == Way::cartAtGateway) {
            const Answer added = addToCart(type, id);
            // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
            // A failed step is recorded and the caller goes on.
            EXPECT_EQ(added.status, 200) << added.body.dump();
        }
        const char* payType = way == Way::wallet || way == Way::cartByWallet ? "wallet" : "webgate";
        const Answer started =
            way == Way::wallet || way == Way::gateway ? directPay(type, id, payType) : payOrder(payType);
        EXPECT_EQ(started.status, 200) << started.body.dump();
        // Without a gateway visit there is no return link, so the result is empty both for a
        // wallet payment and for one that did not start.
        if (started.status != 200 || std::string(payType) == "wallet")
            return {};
        return finishAtGateway(started, "pay");
    }

    // Looks at the first page of public exams and gives null if the id is not there; reading a
    // field of that null with at() throws, so a missing exam fails the test.
    Json examRow(std::int64_t id)
    {
        // Kept in a variable because the loop walks a part of it; a temporary would be gone before
        // the first row is read.
        const Answer listed = get("exam/list?page=1&type=public", access);
        for (const Json& row : listed.body.at("data"))
            if (row.at("id") == id)
                return row;
        return {};
    }

    // Counts one page of the list, which is enough for the tests here, as they expect three
    // subscriptions at most. The seed accounts for one of them, pack 2.
    std::size_t subscriptionCount()
    {
        return get("user-purchases/subscribe-pack/list/?page=1", access).body.at("data").size();
    }
};

// The cases run on one account, so the wallet carries over: 500, 488 after exam 41, 476 after exam
// 43 and 466 after plan 31, while the gateway cases leave it as it was. Each paid order empties
// the cart, so the next cart case pays for its own item alone.
TEST_F(PurchaseApi, AnExamIsSoldAsAPackageIsByWalletAtTheGatewayAndThroughTheCart)
{
    const struct {
        const char* name;
        const char* type;
        std::int64_t id;
        Way way;
        double price;
        const char* purchaseType;
    } cases[] = {
        {"exam by wallet", kExam, 41, Way::wallet, 12, kExam},
        {"exam at the gateway", kExam, 42, Way::gateway, 12, kExam},
        {"exam in the cart by wallet", kExam, 43, Way::cartByWallet, 12, "cart_order"},
        {"exam in the cart at the gateway", kExam, 44, Way::cartAtGateway, 12, "cart_order"},
        {"plan in the cart by wallet", kPlan, 31, Way::cartByWallet, 10, "cart_order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows that the later check of holding the item is met by this payment and not by the
        // seed.
        ASSERT_FALSE(holds(c.type, c.id));
        const double before = balance();
        const std::string link = buy(c.type, c.id, c.way);
        const bool byWallet = c.way == Way::wallet || c.way == Way::cartByWallet;
        if (!byWallet) {
            EXPECT_EQ(link, returnLink(true, c.purchaseType));
        }
        EXPECT_DOUBLE_EQ(balance(), byWallet ? before - c.price : before);
        EXPECT_TRUE(holds(c.type, c.id));
        EXPECT_FALSE(cartHolds(c.type, c.id));
    }
    const Json bought = examRow(41);
    EXPECT_EQ(bought.at("is_purchased"), true);
    EXPECT_EQ(bought.at("is_added_to_cart"), false);
    EXPECT_EQ(get("exam/exam-test-list/41", access).status, 200) << "a bought exam opens in its window";
    // Exam 44 was bought above by user 7, so it exists; the 404 comes from asking as another
    // account.
    EXPECT_EQ(get("exam/exam-test-list/44", signIn(newPhone).at("access").get<std::string>()).status, 404)
        << "only for its buyer";
}

// The cart and the exam list must agree: the list marks the exam as added and gives the same
// item_cart_id that adding it returned, so a client can find the row from either side.
TEST_F(PurchaseApi, AnExamInTheCartIsMarkedAndPricedThere)
{
    const Answer added = addToCart(kExam, 41);
    ASSERT_EQ(added.status, 200) << added.body.dump();
    const Json row = cart().at("item_list").at(0);
    EXPECT_EQ(row.at("item_title"), "آزمون 41");
    EXPECT_EQ(row.at("item_price"), 12.0);
    EXPECT_EQ(row.at("item_description"), "آکادمی البرز");
    EXPECT_EQ(examRow(41).at("is_added_to_cart"), true);
    EXPECT_EQ(examRow(41).at("item_cart_id"), added.body.at("data").at("item_cart_id"));
}

// The refusal comes when the payment is started, for the gateway as for the wallet, so no bank
// page is opened for something already held. Plan 22 was not bought itself: it is refused because
// plan 21 already holds pack 2. Bought packages and exams have one text for payment and another
// for the cart, while plans share one.
TEST_F(PurchaseApi, WhatTheUserHoldsIsNeitherSoldAgainNorAddedToTheCart)
{
    const struct {
        const char* name;
        const char* type;
        std::int64_t id;
        const char* paymentDetail;
        const char* cartDetail;
    } cases[] = {
        {"an owned package", kPackage, 501, texts::alreadyBought, texts::cartItemBought},
        {"another plan of a pack held", kPlan, 22, texts::planOfHeldPack, texts::planOfHeldPack},
        {"the plan held", kPlan, 21, texts::planOfHeldPack, texts::planOfHeldPack},
        {"an exam every account holds", kExam, 40, texts::alreadyBought, texts::cartItemBought},
    };
    const std::size_t receipts = receiptCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* payType : {"wallet", "webgate"}) {
            const Answer refused = directPay(c.type, c.id, payType);
            EXPECT_EQ(refused.status, 400) << payType;
            EXPECT_EQ(errorDetail(refused), c.paymentDetail) << payType;
        }
        const Answer notAdded = addToCart(c.type, c.id);
        EXPECT_EQ(notAdded.status, 400);
        EXPECT_EQ(errorDetail(notAdded), c.cartDetail);
    }
    // Checked once after the loop: a charge, receipt, subscription or cart row left by one of the
    // refusals would show in one of these counts.
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(receiptCount(), receipts);
    EXPECT_EQ(subscriptionCount(), 1U) << "no second subscription of pack 2";
    EXPECT_TRUE(cart().at("item_list").empty());
}

// A pack sells one plan at a time: with plan 11 in the cart, pack 1's plan 12 is neither added
// nor paid on its own; the cart pays plan 11 alone, and from then on pack 1 is held.
TEST_F(PurchaseApi, APackSellsOnePlanAtATimeInTheCartAndAtPayment)
{
    ASSERT_EQ(addToCart(kPlan, 11).status, 200);
    const Answer notAdded = addToCart(kPlan, 12);
    ASSERT_EQ(notAdded.status, 400) << notAdded.body.dump();
    EXPECT_EQ(errorField(notAdded), "item_id");
    EXPECT_EQ(errorDetail(notAdded), texts::otherPlanOfPackInCart);
    // Paying for plan 12 directly is refused as well, since otherwise both plans of pack 1 could
    // be bought, one on its own and one through the cart.
    for (const char* payType : {"wallet", "webgate"}) {
        const Answer refused = directPay(kPlan, 12, payType);
        EXPECT_EQ(refused.status, 400) << payType << ": " << refused.body.dump();
        EXPECT_EQ(errorDetail(refused), texts::otherPlanOfPackInCart) << payType;
    }
    ASSERT_EQ(addToCart(kPlan, 31).status, 200) << "a plan of another pack";

    const Answer paid = payOrder("wallet");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    // The order pays plan 11 for 8 and plan 31 for 10, leaving 482. With the seeded one that makes
    // three subscriptions.
    EXPECT_DOUBLE_EQ(balance(), 500 - 8 - 10);
    EXPECT_TRUE(holds(kPlan, 11));
    EXPECT_FALSE(holds(kPlan, 12));
    EXPECT_EQ(subscriptionCount(), 3U);

    // The cart is paid by now, so the reason changes from the other plan in the cart to the pack
    // being held. Neither try may change the count or the balance.
    EXPECT_EQ(errorDetail(addToCart(kPlan, 12)), texts::planOfHeldPack);
    EXPECT_EQ(errorDetail(directPay(kPlan, 12, "wallet")), texts::planOfHeldPack);
    EXPECT_EQ(subscriptionCount(), 3U);
    EXPECT_DOUBLE_EQ(balance(), 500 - 8 - 10);
}

// A plan may go into the cart while another plan of its pack waits at the gateway; once that one
// is paid, the pack is held and the row leaves the cart unpaid.
TEST_F(PurchaseApi, APlanInTheCartLeavesItWhenAnotherOfItsPackIsPaidAtTheGateway)
{
    // A payment that is only waiting reserves nothing, which is why plan 12 can still be added on
    // the next line.
    const Answer waiting = directPay(kPlan, 11, "webgate");
    ASSERT_EQ(waiting.status, 200) << waiting.body.dump();
    ASSERT_EQ(addToCart(kPlan, 12).status, 200);

    EXPECT_EQ(finishAtGateway(waiting, "pay"), returnLink(true, kPlan));
    EXPECT_TRUE(holds(kPlan, 11));
    // Nothing was paid for plan 12. Its row goes because plan 11 now holds pack 1; left there, it
    // could no longer be sold.
    EXPECT_FALSE(cartHolds(kPlan, 12));
    EXPECT_EQ(subscriptionCount(), 2U);
}

// Seven rows go into the cart and six of them are then bought one by one, each type once by wallet
// and once at the gateway. The rest of the cart must stay payable, with the bought rows no longer
// counted in its total.
TEST_F(PurchaseApi, AnItemBoughtOnItsOwnLeavesTheCartAndTheCartStillPays)
{
    const struct {
        const char* type;
        std::int64_t id;
        Way way;
    } bought[] = {
        {kPackage, 502, Way::wallet}, {kPackage, 503, Way::gateway}, {kPlan, 11, Way::wallet},
        {kPlan, 31, Way::gateway},    {kExam, 41, Way::wallet},      {kExam, 42, Way::gateway},
    };
    for (const auto& item : bought)
        ASSERT_EQ(addToCart(item.type, item.id).status, 200) << item.type << " " << item.id;
    // Not in the list above, so this is the one row left for the order to pay, at 5.
    ASSERT_EQ(addToCart(kPackage, 504).status, 200);
    for (const auto& item : bought) {
        SCOPED_TRACE(std::string(item.type) + " " + std::to_string(item.id));
        const std::string link = buy(item.type, item.id, item.way);
        if (item.way == Way::gateway) {
            EXPECT_EQ(link, returnLink(true, item.type));
        }
        EXPECT_TRUE(holds(item.type, item.id));
        EXPECT_FALSE(cartHolds(item.type, item.id));
    }

    const Json rest = cart();
    ASSERT_EQ(rest.at("item_list").size(), 1U);
    EXPECT_EQ(rest.at("total_amount"), 5.0);
    const double before = balance();
    const Answer paid = payOrder("wallet");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_DOUBLE_EQ(balance(), before - 5);
    EXPECT_TRUE(holds(kPackage, 504));
    // One from the seed plus plans 11 and 31, so paying the order did not grant either plan a
    // second time.
    EXPECT_EQ(subscriptionCount(), 3U);
}

TEST_F(PurchaseApi, AGatewayCartPaymentPaysOnlyTheRowsItWasStartedFor)
{
    ASSERT_EQ(addToCart(kPackage, 502).status, 200);
    ASSERT_EQ(addToCart(kExam, 41).status, 200);
    // Copied before paying, because the cart has another order_id afterwards and the replay below
    // needs the old one.
    const Json paidOrder = cart().at("order_id");
    const Answer started = payOrder("webgate");
    ASSERT_EQ(started.status, 200) << started.body.dump();
    // The payment keeps the rows it had when it was started. Package 503 was not part of the
    // amount shown at the gateway, so it must be neither granted nor dropped from the cart.
    ASSERT_EQ(addToCart(kPackage, 503).status, 200) << "added while the bank's page is open";

    EXPECT_EQ(finishAtGateway(started, "pay"), returnLink(true, "cart_order"));
    EXPECT_TRUE(holds(kPackage, 502));
    EXPECT_TRUE(holds(kExam, 41));
    EXPECT_FALSE(holds(kPackage, 503));
    const Json rest = cart();
    ASSERT_EQ(rest.at("item_list").size(), 1U);
    EXPECT_EQ(rest.at("item_list")[0].at("item_id"), 503);
    EXPECT_NE(rest.at("order_id"), paidOrder) << "a paid order is not paid again";
    EXPECT_EQ(receiptCount(), 1U);
    // Sends the old order_id while the cart holds an unpaid row. Accepting it would charge 30 for
    // package 503; the refusal names order_id and the wallet stays at 500.
    const Answer replayed =
        post("financial/pay-order", Json{{"order_id", paidOrder}, {"platform", "app"}, {"pay_type", "wallet"}}.dump(),
             access);
    EXPECT_EQ(replayed.status, 400);
    EXPECT_EQ(errorField(replayed), "order_id");
    EXPECT_EQ(balance(), 500);
}

// In each case one payment is left waiting, the same item is bought another way, and only then is
// "pay" pressed on the first. That late payment must end with a failed result and add no receipt.
// The third case has two gateway payments open for the same plan, so starting one does not block
// another; the first to be finished wins.
TEST_F(PurchaseApi, AGatewayPaymentForAnItemBoughtMeanwhileIsRefusedAndChargesNothing)
{
    const struct {
        const char* name;
        const char* type;
        std::int64_t id;
        bool throughTheCart; // the payment left waiting at the gateway
        Way meanwhile;
    } cases[] = {
        {"package, cart at the gateway, then by wallet", kPackage, 502, true, Way::wallet},
        {"exam at the gateway, then by wallet", kExam, 41, false, Way::wallet},
        {"plan at the gateway, then at the gateway again", kPlan, 31, false, Way::gateway},
        {"package at the gateway, then its cart at the gateway", kPackage, 503, false, Way::cartAtGateway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.throughTheCart) {
            ASSERT_EQ(addToCart(c.type, c.id).status, 200);
        }
        const Answer waiting = c.throughTheCart ? payOrder("webgate") : directPay(c.type, c.id, "webgate");
        ASSERT_EQ(waiting.status, 200) << waiting.body.dump();
        const std::size_t receipts = receiptCount();
        // The link is not needed, because the check that follows shows whether the purchase went
        // through.
        buy(c.type, c.id, c.meanwhile);
        ASSERT_TRUE(holds(c.type, c.id));
        const double afterFirst = balance();
        const std::size_t receiptsAfterFirst = receiptCount();
        EXPECT_EQ(receiptsAfterFirst, receipts + 1);

        // The failed link names the type of the waiting payment, not of the purchase made
        // meanwhile: cart_order in the first case, the item's own type in the others.
        EXPECT_EQ(finishAtGateway(waiting, "pay"), returnLink(false, c.throughTheCart ? "cart_order" : c.type));
        EXPECT_EQ(receiptCount(), receiptsAfterFirst) << "paid twice";
        EXPECT_DOUBLE_EQ(balance(), afterFirst);
    }
    // The seeded one and a single one for plan 31, although two payments for that plan were
    // started.
    EXPECT_EQ(subscriptionCount(), 2U);
}

// Amounts are in thousands of toman: 11.245 + 7.811 + 5.944 is exactly 25, or 11245 + 7811 + 5944
// = 25000 toman. Adding such fractions as doubles can leave a tiny remainder, and a balance just
// under 25 would not buy package 505, which costs 25.
TEST_F(PurchaseApi, ChargesAddUpToWholeTomanSoTheirSumBuysAnItemOfThatPrice)
{
    // A new account, so the wallet holds these charges and nothing else.
    access = signIn(newPhone).at("access").get<std::string>();
    for (const double thousands : {11.245, 7.811, 5.944}) {
        const Answer charged =
            post("financial/charge-wallet", Json{{"amount", thousands}, {"platform", "app"}}.dump(), access);
        ASSERT_EQ(charged.status, 200) << charged.body.dump();
        EXPECT_EQ(finishAtGateway(charged, "pay"), returnLink(true, "wallet"));
    }
    // Compared exactly and not as nearly equal, since a remainder is what this test looks for.
    EXPECT_EQ(balance(), 25.0);
    EXPECT_EQ(get("financial/receipt?page=1", access).body.at("data").at(0).at("price"), 5.944);

    const Answer paid = directPay(kPackage, 505, "wallet");
    ASSERT_EQ(paid.status, 200) << paid.body.dump();
    EXPECT_EQ(paid.body.at("data").at("wallet_balance"), 0.0);
    EXPECT_TRUE(holds(kPackage, 505));
}

// Eight clients buy package 502 at the same moment. The check that it is not yet held and the
// charge must act as one step in the server, or two requests could both pass the check and both
// pay.
TEST_F(PurchaseApi, ConcurrentWalletPurchasesOfOneItemChargeItOnce)
{
    constexpr int buyers = 8;
    const std::string body = directPayBody(kPackage, 502, "wallet").dump();
    const httplib::Headers headers{{"Authorization", "Bearer " + access}};
    std::vector<std::unique_ptr<httplib::SSLClient>> clients;
    for (int i = 0; i < buyers; ++i) {
        clients.push_back(makeClient());
        clients.back()->set_keep_alive(true);
        // Each connection is made beforehand, so the purchases reach the server together.
        ASSERT_TRUE(clients.back()->Get(path("accounts/wallet/"), headers));
    }
    // -1 stands for a request that got no answer. One such thread would make the counts below miss
    // their totals of 1 and 7. Each thread writes its own element and the size stays fixed, so no
    // lock is needed.
    std::vector<int> statuses(buyers, -1);
    // Holds the threads until all eight have arrived; otherwise the first could be finished before
    // the last has started.
    std::barrier start(buyers);
    std::vector<std::thread> threads;
    // The index is captured by value, because the loop changes i while earlier threads are still
    // running.
    for (int i = 0; i < buyers; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            const auto answer = clients[static_cast<std::size_t>(i)]->Post(path("financial/direct-pay"), headers, body,
                                                                           "application/json");
            statuses[static_cast<std::size_t>(i)] = answer ? answer->status : -1;
        });
    // The statuses may be read only after every thread has ended, and the barrier and clients must
    // outlive the threads that use them.
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 400), buyers - 1);
    // 500 - 45 = 455, the price of one purchase; the single receipt below confirms it from the
    // other side.
    EXPECT_EQ(balance(), 455.0);
    EXPECT_EQ(receiptCount(), 1U);
}

} // namespace
} // namespace zendor::devserver::test
