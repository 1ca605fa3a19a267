// The way back from the gateway, in process: the development backend's fake gateway sends
// the browser to the return link, which reaches the root through the deep-link channel.

#include "tests/app/root_fixture.h"
#include "tests/devserver/dev_server_fixture.h"

namespace zendor::test {
namespace {

using devserver::Json;

class WalletReturnFlowTest : public RootFixture {
protected:
    void SetUp() override
    {
        RootFixture::SetUp();
        ASSERT_TRUE(directory.isValid());
        Json seed = devserver::test::testSeedDocument();
        seed["store"] = Json{{"wallets", {{{"user_id", 7}, {"balance", 10}}}}};
        devserver::DevServerConfig config{
            devserver::parseSeed(seed), devserver::createTlsIdentity(), {}, devserver::systemClock(), log.sink()};
        devserver::writeCaCertificate(config.identity, caFile());
        server = std::make_unique<devserver::DevServer>(std::move(config));
        port = server->start();
    }

    std::string caFile() const { return directory.filePath("ca.pem").toStdString(); }

    // What a browser does: one request, its answer.
    httplib::Result send(const std::string& method, const std::string& path, const Json& body = nullptr,
                         const std::string& bearer = {})
    {
        httplib::SSLClient client("127.0.0.1", port);
        client.set_ca_cert_path(caFile().c_str());
        client.enable_server_certificate_verification(true);
        httplib::Headers headers;
        if (!bearer.empty())
            headers.emplace("Authorization", "Bearer " + bearer);
        if (method == "GET")
            return client.Get(path, headers);
        return client.Post(path, headers, body.is_null() ? std::string() : body.dump(), "application/json");
    }

    std::string signIn()
    {
        const std::string phone = devserver::test::seededPhone;
        send("POST", "/api/v1/accounts/login/", Json{{"phone", phone}});
        const auto verified = send("POST", "/api/v1/accounts/verify/",
                                   Json{{"code", log.codeFor(phone).value_or("")},
                                        {"phone", phone},
                                        {"device_id", "test"},
                                        {"fcm_token", nullptr}});
        return Json::parse(verified->body).at("data").at("access").get<std::string>();
    }

    QTemporaryDir directory;
    devserver::test::CapturedLog log;
    std::unique_ptr<devserver::DevServer> server;
    std::uint16_t port = 0;
};

TEST_F(WalletReturnFlowTest, PayingAtTheGatewayOpensThePurchaseResultForTheWallet)
{
    waitUntilListening();
    const std::string access = signIn();
    const auto charged =
        send("POST", "/api/v1/financial/charge-wallet", Json{{"amount", 20}, {"platform", "app"}}, access);
    ASSERT_EQ(charged->status, 200) << charged->body;
    const std::string gateway = Json::parse(charged->body).at("data").at("redirect_url").get<std::string>();
    const std::string gatewayPath = gateway.substr(gateway.find("/fake-gateway/"));
    ASSERT_EQ(send("GET", gatewayPath)->status, 200);

    const auto paid = send("POST", gatewayPath + "/pay");
    ASSERT_EQ(paid->status, 303);
    ASSERT_TRUE(plugin.deliver(QString::fromStdString(paid->get_header_value("Location"))));

    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/purchaseResultPage"});
    const auto* page = dynamic_cast<ProbePage*>(rootNavigator().currentContent());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->flag, true);
    EXPECT_EQ(page->purchaseType, PurchaseType::wallet);
    const auto wallet = send("GET", "/api/v1/accounts/wallet/", nullptr, access);
    EXPECT_EQ(Json::parse(wallet->body).at("data").at("wallet_balance"), 30.0);
}

} // namespace
} // namespace zendor::test
