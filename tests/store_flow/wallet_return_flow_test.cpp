// The way back from the gateway, in process: the development backend's fake gateway sends
// the browser to the return link, which reaches the root through the deep-link channel.

#include "core/app/deep_links/purchase_type.h"
#include "tests/app/root_fixture.h"
#include "tests/test_support/dev_backend.h"

namespace zendor::test {
namespace {

using devserver::Json;

class WalletReturnFlowTest : public RootFixture {
protected:
    void SetUp() override
    {
        RootFixture::SetUp();
        Json seed = devserver::test::testSeedDocument();
        seed["store"] = Json{{"wallets", {{{"user_id", 7}, {"balance", 10}}}}};
        backend = std::make_unique<DevBackend>(seed);
    }

    std::unique_ptr<DevBackend> backend;
};

TEST_F(WalletReturnFlowTest, PayingAtTheGatewayOpensThePurchaseResultForTheWallet)
{
    waitUntilListening();
    const std::string access = backend->signIn().access;
    preferences->setLoggedIn(); // as the sign-in page leaves it: result links are for a signed-in user
    const auto charged =
        backend->send("POST", "/api/v1/financial/charge-wallet", Json{{"amount", 20}, {"platform", "app"}}, access);
    ASSERT_EQ(charged->status, 200) << charged->body;
    const std::string gateway = Json::parse(charged->body).at("data").at("redirect_url").get<std::string>();
    const std::string gatewayPath = gateway.substr(gateway.find("/fake-gateway/"));
    ASSERT_EQ(backend->send("GET", gatewayPath)->status, 200);

    const auto paid = backend->send("POST", gatewayPath + "/pay");
    ASSERT_EQ(paid->status, 303);
    ASSERT_TRUE(plugin.deliver(QString::fromStdString(paid->get_header_value("Location"))));

    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/purchaseResultPage"});
    const auto* page = dynamic_cast<ProbePage*>(rootNavigator().currentContent());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->flag, true);
    EXPECT_EQ(page->purchaseType, PurchaseType::wallet);
    const auto wallet = backend->send("GET", "/api/v1/accounts/wallet/", nullptr, access);
    EXPECT_EQ(Json::parse(wallet->body).at("data").at("wallet_balance"), 30.0);
}

} // namespace
} // namespace zendor::test
