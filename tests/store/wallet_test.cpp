/*
 * Checks the stored wallet's helpers and the wallet controller's requests without a widget in
 * between. The wallet is kept as JSON in the preferences with its balance in thousands, and the
 * readers turn it into whole toman. Controller calls are coroutines, which the tests run to their
 * end before they look at the state, the store or the server's log. Both groups use the same
 * fixture, so each test begins with nothing stored.
 */
#include "core/base/model/value_operations.h"
#include "core/storage/logout.h"
#include "features/store/api/data/wallet_info.h"
#include "tests/store/wallet_fixture.h"

namespace zendor::test {
using namespace zendor::store;
namespace {

using WalletInfoTest = WalletFixture;

TEST_F(WalletInfoTest, BalanceReadsInTomanAndFormatsWithGrouping)
{
    EXPECT_EQ(walletBalanceToman(*preferences), 0);
    EXPECT_EQ(formatWalletBalance(*preferences), "0");

    // storeWallet writes the text as it is, which lets broken content in. 12.345 thousand reads as
    // 12345 toman. A null balance, a stored null and text that is not JSON read as 0 rather than
    // failing.
    const struct {
        const char* stored;
        qint64 toman;
        const char* shown;
    } cases[] = {
        {R"({"wallet_balance":12.345,"user_card_number":null,"withdrawal_request":null})", 12345, "12,345"},
        {R"({"wallet_balance":250,"user_card_number":null,"withdrawal_request":false})", 250000, "250,000"},
        {R"({"wallet_balance":null,"user_card_number":null,"withdrawal_request":null})", 0, "0"},
        {"null", 0, "0"},
        {"not json", 0, "0"},
    };
    for (const auto& c : cases) {
        storeWallet(QString::fromUtf8(c.stored));
        EXPECT_EQ(walletBalanceToman(*preferences), c.toman) << c.stored;
        EXPECT_EQ(formatWalletBalance(*preferences), QLatin1String(c.shown)) << c.stored;
    }
    storeWallet("null");
    // The balance readers give 0 here, but the wallet itself counts as absent.
    EXPECT_EQ(getWalletInfo(*preferences), std::nullopt);
}

TEST_F(WalletInfoTest, UpdateKeepsTheOtherFieldsStoresNoCardNumberAndWorksWithNothingStored)
{
    // The card number is dropped on the way into the store, so the wallet read back later has
    // none, although this one was saved with it.
    saveWalletInfo(*preferences, WalletModel{10.0, QStringLiteral("6037-1111-2222-3333"), true},
                   AccountSession::current());
    EXPECT_FALSE(storedWallet()->contains("6037"));
    // The update takes toman and stores thousands: 80000 becomes 80.0. The withdrawal flag has to
    // survive it.
    updateWalletInfoBalance(*preferences, 80000, AccountSession::current());
    EXPECT_EQ(getWalletInfo(*preferences), (WalletModel{80.0, std::nullopt, true}));
    EXPECT_EQ(*storedWallet(), R"({"wallet_balance":80.0,"user_card_number":null,"withdrawal_request":true})");

    // An update needs no earlier wallet: a missing key and a stored null both end up with the new
    // balance.
    test::awaitTask(preferences->removeKey(preference_keys::walletInfo));
    updateWalletInfoBalance(*preferences, 12345, AccountSession::current());
    EXPECT_EQ(walletBalanceToman(*preferences), 12345);
    storeWallet("null");
    updateWalletInfoBalance(*preferences, 5000, AccountSession::current());
    EXPECT_EQ(walletBalanceToman(*preferences), 5000);
}

using WalletRequestTest = WalletFixture;

TEST_F(WalletRequestTest, ABalanceAnswerReplacesTheWalletWhileNoDataAndFailuresKeepIt)
{
    auto controller = newController();
    server.answer(walletPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":12,
        "user_card_number":"6037-9900-0000-1234","withdrawal_request":false}})"));
    test::awaitTask(controller->getWalletBalance());
    EXPECT_EQ(walletBalanceToman(*preferences), 12000);
    EXPECT_FALSE(storedWallet()->contains("6037"));
    const auto* answered = controller->state().as<wallet_state::onResponse>();
    ASSERT_NE(answered, nullptr);
    ASSERT_NE(answered->response.data<WalletEntity>(), nullptr);
    // What the server sent is still there for the screen.
    EXPECT_EQ(answered->response.data<WalletEntity>()->userCardNumber, "6037-9900-0000-1234");
    // The exact text is kept, so even a rewrite with the same balance but other formatting would
    // be noticed.
    const QString kept = *storedWallet();

    // These answers come with status 200 but hold no usable balance: no data, data of the wrong
    // kind, or a balance sent as text. They must not reset the wallet to 0.
    const char* keeping[] = {R"({"data":null})", R"({"metadata":{}})", R"({"data":"12"})",
                             R"({"data":{"wallet_balance":"12"}})", R"({"data":[1]})"};
    for (const char* body : keeping) {
        server.answer(walletPath(), ScriptedAnswer::json(200, body));
        test::awaitTask(controller->getWalletBalance());
        EXPECT_EQ(*storedWallet(), kept) << body;
    }
    server.answer(walletPath(), ScriptedAnswer::json(500, R"({"data":null})"));
    test::awaitTask(controller->getWalletBalance());
    EXPECT_TRUE(controller->state().is<wallet_state::onError>());
    EXPECT_EQ(*storedWallet(), kept);
}

TEST_F(WalletRequestTest, AWrongKindFailsAsAPlainAppException)
{
    auto controller = newController();
    // The balance is text where a number belongs. The exact type is compared below, so a more
    // specific exception would not pass, and the request type tells the screen which action
    // failed.
    server.answer(giftPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":"x"}})"));
    test::awaitTask(controller->redeemGiftCode(QStringLiteral("A1")));
    const auto* failed = controller->state().as<wallet_state::onError>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(typeid(*failed->error.error()), typeid(AppException));
    EXPECT_EQ(failed->requestType, WalletStateRequestType::gift);
}

TEST_F(WalletRequestTest, ChargeAndGiftSendTheirBodies)
{
    auto controller = newController();
    server.answer(chargePath(), ScriptedAnswer::json(200, R"({"data":{"redirect_url":"https://127.0.0.1/g"}})"));
    server.answer(giftPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":62,"gift_code_amount":50}})"));
    test::awaitTask(controller->chargeWallet(12345));
    const Json charged = bodyOf(server.requests(chargePath()).at(0));
    EXPECT_EQ(charged, Json::parse(R"({"amount":12.345,"platform":"app"})"));
    // JSON numbers can be equal across kinds, so the kind of the amount is checked separately.
    EXPECT_TRUE(charged.at("amount").is_number_float());
    EXPECT_EQ(
        model::toText(controller->state()),
        "WalletState.onResponse(response: Instance of 'DataSuccess', requestType: WalletStateRequestType.charge)");

    // Persian digits are turned into plain ones, while the trailing blank is sent as typed:
    // trimming is not done at this level.
    test::awaitTask(controller->redeemGiftCode(QStringLiteral("۱۲ab ")));
    EXPECT_EQ(bodyOf(server.requests(giftPath()).at(0)), Json::parse(R"({"gift_code":"12ab "})"));
    const GiftWalletEntity* redeemed =
        controller->state().as<wallet_state::onResponse>()->response.data<GiftWalletEntity>();
    ASSERT_NE(redeemed, nullptr);
    // The entity is already in toman: the 62 and 50 of the answer are multiplied by 1,000.
    EXPECT_EQ(redeemed->walletBalance, 62000);
    EXPECT_EQ(redeemed->giftCodeAmount, 50000);
    // Neither request writes the stored wallet: the sheet does after a gift.
    EXPECT_EQ(storedWallet(), std::nullopt);
}

TEST_F(WalletRequestTest, OfflineSendsNothing)
{
    // The order matters: the repository is rebuilt to take the offline gate, and the controller
    // has to come from the rebuilt one.
    goOffline();
    rebuildRepository();
    auto controller = newController();
    test::awaitTask(controller->chargeWallet(20000));
    const auto* failed = controller->state().as<wallet_state::onError>();
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(dynamic_cast<const NoInternetException*>(failed->error.error().get()), nullptr);
    // Counted over all paths, so a request to another address would fail the test too.
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(WalletRequestTest, ASecondRequestOfTheSameTypeWhileOneRunsSendsNothing)
{
    auto controller = newController();
    server.answer(chargePath(), ScriptedAnswer::json(200, R"({"data":{"redirect_url":"https://127.0.0.1/g"}})")
                                    .after(std::chrono::milliseconds(300)));
    server.answer(walletPath(), ScriptedAnswer::json(200, R"({"data":{"wallet_balance":1}})"));
    // A QCoro task starts running when it is called, not when it is awaited. The first charge is
    // therefore already marked as running when the second is made, and the 30000 is dropped: the
    // one body sent holds 20.0.
    auto first = controller->chargeWallet(20000);
    auto second = controller->chargeWallet(30000);
    EXPECT_TRUE(controller->isRunning(WalletStateRequestType::charge));
    // Another type is not held back.
    test::awaitTask(controller->getWalletBalance());
    test::awaitTask(std::move(second));
    test::awaitTask(std::move(first));
    EXPECT_EQ(server.requestCount(chargePath()), 1);
    EXPECT_EQ(bodyOf(server.requests(chargePath()).at(0)).at("amount"), 20.0);
    EXPECT_FALSE(controller->isRunning(WalletStateRequestType::charge));
}

// The start-up refresh is out when the user logs out: its answer is A's balance, which the next
// user's side menu would show.
TEST_F(WalletRequestTest, ABalanceAnsweredAfterTheLogoutIsNotStored)
{
    auto controller = newController();
    server.answer(walletPath(),
                  ScriptedAnswer::json(200, R"({"data":{"wallet_balance":12}})").after(std::chrono::milliseconds(300)));
    auto refresh = controller->getWalletBalance();
    // Logging out before the request has reached the server would test something else. The delay
    // of 300 milliseconds then keeps the answer back until the logout is done.
    ASSERT_TRUE(test::eventually([this] { return server.requestCount(walletPath()) == 1; }));
    logout(*preferences, {});
    // The late answer has to be handled completely before the check, or an empty store would prove
    // nothing.
    test::awaitTask(std::move(refresh));
    EXPECT_EQ(storedWallet(), std::nullopt);
}

} // namespace
} // namespace zendor::test
