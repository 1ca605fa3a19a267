/*
 * Tests the wallet from its balance and receipts to gift codes and charging through a simulated
 * payment gateway. The seed gives one user a balance of 250, one gift code and 25 receipts, and
 * the set-up signs that user in. A charge request only yields a gateway address; the balance moves
 * when the payment is finished there, so the tests take the id from that address, finish or
 * cancel, and read the balance again. A last test builds the store directly from the shipped seed.
 */
#include "tests/devserver/dev_server_fixture.h"

#include <algorithm>

#include "tools/devserver/paging.h"

namespace zendor::devserver::test {
namespace {

class WalletApiTest : public DevServerFixture {
protected:
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        Json receipts = Json::array();
        for (int i = 0; i < 25; ++i) {
            char time[32];
            // Receipt i is paid on day i + 1 at price i + 1, so dates run from 2024-02-01 to
            // 2024-02-25 and every position in the sorted list can be predicted.
            std::snprintf(time, sizeof time, "2024-02-%02dT10:00:00", i + 1);
            receipts.push_back(Json{{"user_id", 7},
                                    {"paid_time", time},
                                    {"pay_type", "webgate"},
                                    {"price", i + 1},
                                    {"description", "افزایش موجودی کیف پول"},
                                    {"transaction_type", "increase"}});
        }
        seed["store"] = Json{{"wallets", {{{"user_id", 7}, {"balance", 250}, {"card_number", "6037-9900-0000-1234"}}}},
                             {"gift_codes", {{{"code", "ZENDOR50"}, {"amount", 50}}}},
                             {"receipts", receipts}};
        return seed;
    }

    void SetUp() override
    {
        // The fixture must start the server first, since signing in is a request to it.
        DevServerFixture::SetUp();
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    double balance(const std::string& bearer)
    {
        const Answer wallet = get("accounts/wallet/", bearer);
        EXPECT_EQ(wallet.status, 200);
        return wallet.body.at("data").at("wallet_balance").get<double>();
    }

    // The gateway id at the end of a charge answer's address.
    std::string charge(double amount)
    {
        // The checks in this helper are EXPECT, not ASSERT, because an ASSERT returns without a
        // value and does not compile in a function that returns one.
        const Answer charged =
            post("financial/charge-wallet", Json{{"amount", amount}, {"platform", "app"}}.dump(), access);
        EXPECT_EQ(charged.status, 200) << charged.body.dump();
        const std::string url = charged.body.at("data").at("redirect_url").get<std::string>();
        const std::string prefix = "https://127.0.0.1:" + std::to_string(port_) + "/fake-gateway/";
        // rfind with position 0 can match only at the very start, so this tests for the prefix;
        // whatever follows it is the id.
        EXPECT_EQ(url.rfind(prefix, 0), 0U) << url;
        return url.substr(prefix.size());
    }

    httplib::Result finish(const std::string& id, const std::string& choice)
    {
        // No access token is sent: the id in the path is all that names the payment. The client
        // does not follow redirects by default, so the tests can inspect the redirect itself.
        return makeClient()->Post("/fake-gateway/" + id + "/" + choice);
    }

    std::string access;
};

TEST_F(WalletApiTest, TheSeededWalletAndANewUsersWallet)
{
    const Answer wallet = get("accounts/wallet/", access);
    // Comparing the whole object also catches extra or missing keys, not just wrong values.
    EXPECT_EQ(
        wallet.body.at("data"),
        Json::parse(R"({"wallet_balance":250.0,"user_card_number":"6037-9900-0000-1234","withdrawal_request":false})"));
    EXPECT_EQ(balance(signIn(newPhone).at("access").get<std::string>()), 0);
    EXPECT_EQ(get("accounts/wallet/").status, 401);
}

TEST_F(WalletApiTest, BadInputGets400WithADetail)
{
    // Each row expects the error to name one field. An amount must be a number, so the text "20"
    // is refused, and 4.999 is refused as too small; a platform that is missing or not accepted is
    // refused as well.
    const struct {
        const char* path;
        const char* body;
        const char* field;
    } cases[] = {
        {"financial/charge-wallet", R"({"platform":"app"})", "amount"},
        {"financial/charge-wallet", R"({"amount":"20","platform":"app"})", "amount"},
        {"financial/charge-wallet", R"({"amount":4.999,"platform":"app"})", "amount"},
        {"financial/charge-wallet", R"({"amount":20,"platform":"web"})", "platform"},
        {"financial/charge-wallet", R"({"amount":20})", "platform"},
        {"financial/gift-card", R"({"gift_code":"NOPE"})", "gift_code"},
        {"financial/gift-card", R"({"gift_code":12})", "gift_code"},
        {"financial/gift-card", R"({})", "gift_code"},
    };
    for (const auto& c : cases) {
        const Answer refused = post(c.path, c.body, access);
        EXPECT_EQ(refused.status, 400) << c.path << " " << c.body;
        EXPECT_FALSE(errorDetail(refused).empty()) << c.body;
        EXPECT_EQ(errorField(refused), c.field) << c.body;
    }
    EXPECT_EQ(get("financial/receipt?page=x", access).status, 400);
    // None of the refused requests may have touched the seeded 250.
    EXPECT_EQ(balance(access), 250);
}

TEST_F(WalletApiTest, AGiftCodeCreditsOncePerUser)
{
    const Answer redeemed = post("financial/gift-card", R"({"gift_code":"ZENDOR50"})", access);
    ASSERT_EQ(redeemed.status, 200);
    // 250 + 50 = 300: the answer gives the new balance together with the amount credited.
    EXPECT_EQ(redeemed.body.at("data"), Json::parse(R"({"wallet_balance":300.0,"gift_code_amount":50.0})"));
    // The same user cannot redeem the code twice, and the balance stays at 300.
    EXPECT_EQ(post("financial/gift-card", R"({"gift_code":"ZENDOR50"})", access).status, 400);
    EXPECT_EQ(balance(access), 300);
    const Answer receipts = get("financial/receipt", access);
    // The credit also writes a receipt, which comes ahead of the 25 seeded ones.
    EXPECT_EQ(receipts.body.at("data").at(0).at("price"), 50.0);
    EXPECT_EQ(receipts.body.at("data").at(0).at("transaction_type"), "increase");
}

TEST_F(WalletApiTest, TheGatewayAppliesAPaymentOnceAndCancelChangesNothing)
{
    const std::string id = charge(20);
    const auto shown = makeClient()->Get("/fake-gateway/" + id);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200);
    EXPECT_NE(shown->body.find("dir=\"rtl\""), std::string::npos);
    // The page shows the charge of 20 as 20,000, so the displayed figure is a thousand times the
    // amount sent.
    EXPECT_NE(shown->body.find("20,000"), std::string::npos);
    EXPECT_NE(shown->body.find("پرداخت"), std::string::npos);
    EXPECT_NE(shown->body.find("انصراف"), std::string::npos);

    const auto paid = finish(id, "pay");
    ASSERT_TRUE(paid);
    // Status 303 makes the browser fetch the target with GET after the POST; the target is an app
    // link carrying the result.
    EXPECT_EQ(paid->status, 303);
    EXPECT_EQ(paid->get_header_value("Location"), "zendor://app/purchaseResultPage?result=pass&purchase_type=wallet");
    EXPECT_EQ(balance(access), 270);
    // Paying uses the id up: both paying again and opening the page give 404, and the balance
    // stays at 250 + 20 = 270.
    EXPECT_EQ(finish(id, "pay")->status, 404);
    EXPECT_EQ(makeClient()->Get("/fake-gateway/" + id)->status, 404);
    EXPECT_EQ(balance(access), 270);

    const std::string cancelled = charge(30);
    const auto back = finish(cancelled, "cancel");
    EXPECT_EQ(back->get_header_value("Location"), "zendor://app/purchaseResultPage?result=fail&purchase_type=wallet");
    EXPECT_EQ(balance(access), 270);

    const std::string expired = charge(40);
    // One second past the lifetime is enough for the payment to be unknown. The access token ages
    // on the same clock and must still be valid for the balance read that follows.
    clock_.advance(Store::gatewayLifetime + std::chrono::seconds(1));
    EXPECT_EQ(finish(expired, "pay")->status, 404);
    EXPECT_EQ(balance(access), 270);

    const std::vector<std::string> lines = log_.lines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(id) != std::string::npos; }));
    // The masked path must appear in the log. Without this check an empty log would satisfy the
    // none_of above.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("/fake-gateway/***") != std::string::npos;
    }));
}

TEST_F(WalletApiTest, ReceiptsComeNewestFirstTwentyAPage)
{
    const Answer first = get("financial/receipt?page=1", access);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body.at("data").size(), 20U);
    EXPECT_EQ(first.body.at("data").at(0).at("paid_time"), "2024-02-25T10:00:00");
    EXPECT_EQ(first.body.at("metadata").at("pagination").at("last_page"), 2);
    const Answer second = get("financial/receipt?page=2", access);
    EXPECT_EQ(second.body.at("data").size(), 5U);
    // Page two holds receipts 21 to 25 in newest-first order, so index 4 is the oldest one, from
    // the first of the month.
    EXPECT_EQ(second.body.at("data").at(4).at("paid_time"), "2024-02-01T10:00:00");
    EXPECT_EQ(second.body.at("metadata").at("pagination").at("current_page"), 2);
    EXPECT_EQ(get("financial/receipt?page=3", access).body.at("data").size(), 0U);
}

} // namespace
} // namespace zendor::devserver::test

namespace zendor::devserver::test {
namespace {

TEST(StoreSeed, TheShippedStoreBlockSeedsTheFirstUsersWallet)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    // The store is built straight from the parsed seed, so this test needs neither a server nor a
    // sign-in.
    const Store store(seed.store, systemClock());
    const std::int64_t firstUser = seed.users.at(0).id;
    EXPECT_GT(store.wallet(firstUser).at("wallet_balance").get<double>(), 0);
    EXPECT_TRUE(store.wallet(firstUser).at("user_card_number").is_string());
    // Two pages of them.
    const std::size_t receipts = store.receipts(firstUser).size();
    // More than one page but at most two, so the shipped data always gives a second page to show.
    EXPECT_GT(receipts, listPageSize);
    EXPECT_LE(receipts, 2 * listPageSize);
    EXPECT_EQ(store.wallet(seed.users.at(1).id).at("wallet_balance"), 0);
}

} // namespace
} // namespace zendor::devserver::test
