// A purchase as the user makes it, against the development backend in process: the payment
// sheet over the application's real request chain, the fake gateway, and the way back through
// the deep-link channel.

#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/network/network_info.h"
#include "core/utils/url_launcher.h"
#include "core/widget/app_util.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/api/payment_module.h"
#include "features/store/api/presentation/payment_sheet.h"
#include "features/store/api/wallet_module.h"
#include "features/store/payment/presentation/payment_sheet_content.h"
#include "tests/app/root_fixture.h"
#include "tests/test_support/dev_backend.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/loopback_client_settings.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/network_idle.h"

namespace zendor::test {
using namespace zendor::store;
namespace {

using devserver::Json;

// Stands in for the signed-in user's token storage: the client gets the bearer that the backend
// itself issued, without a sign-in page. There is no refresh token to offer, a new one is dropped,
// and the session number stays 0.
class FixedTokens final : public TokenStore {
public:
    explicit FixedTokens(QString access) : access_(std::move(access)) {}
    std::optional<QString> accessToken() const override { return access_; }
    std::optional<QString> refreshToken() const override { return std::nullopt; }
    void setAccessToken(const QString& token) override { access_ = token; }
    void setRefreshToken(const QString&) override {}
    quint64 session() const override { return 0; }

private:
    QString access_;
};

// Takes the place of the browser. The gateway address is kept in `opened` instead of being shown,
// and the test then plays the user's part against the backend itself.
class RecordingLauncher final : public UrlLauncher {
public:
    QCoro::Task<> launch(QString url) override
    {
        // The address is stored before the coroutine finishes, so a caller that awaits the launch
        // finds it recorded.
        opened.push_back(url);
        co_return;
    }
    std::vector<QString> opened;
};

// Joins the root of the application to a backend in the same process. SetUp seeds and starts the
// backend, wire() registers the real client and modules over it, and openFor502() puts the payment
// sheet on the root's page.
class PaymentFlowTest : public RootFixture {
protected:
    void SetUp() override
    {
        RootFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // download folder.
        ASSERT_TRUE(directory.isValid());
        Json seed = devserver::test::testSeedDocument();
        // The seed counts money in thousands of toman: the price 45 here is the 45000 that
        // openFor502() hands to the sheet.
        seed["catalogue"]["packages"].push_back(Json{{"id", 502},
                                                     {"category_id", 100},
                                                     {"title", "فیزیک"},
                                                     {"price", 45},
                                                     {"provider", "زندور"},
                                                     {"created", "2024-01-10T08:00:00Z"},
                                                     {"updated", nullptr},
                                                     {"active", true},
                                                     {"questions", Json::array({Json{{"id", 11}}})}});
        // User 7 can afford the package once: 60 - 45 leaves 15, which the wallet test reads back
        // as 15000 toman.
        seed["store"] = Json{{"wallets", {{{"user_id", 7}, {"balance", 60}}}}};
        backend = std::make_unique<DevBackend>(seed);
        installUrlLauncher(launcher);
        // Signing in comes before wire(), because the client's token store is built around this
        // bearer.
        access = backend->signIn().access;
        preferences->setLoggedIn(); // as the sign-in page leaves it: result links are for a signed-in user
        wire(access);
    }

    void TearDown() override
    {
        // The launcher was installed through a free function, not through the fixture, so it has
        // to be taken out again by hand.
        installUrlLauncher(nullptr);
        RootFixture::TearDown();
    }

    // The application's registrations for the wallet and the payment, over a client of this server.
    void wire(const std::string& bearer)
    {
        ApiClientSettings settings;
        settings.api.domain = backend->hostAndPort();
        // The client talks TLS to the loopback server and needs the backend's own CA file to
        // accept its certificate.
        settings.trustedCaFile = QString::fromStdString(backend->caFile());
        settings.downloadFolder = directory.path();
        locator.registerInstance<ApiClient>(std::make_shared<ApiClient>(
            settings, std::make_shared<FixedTokens>(QString::fromStdString(bearer)), [] {}));
        // NetworkInfo is built from the dereferenced checker and takes no share in owning it. The
        // fixture keeps the pointer, which the wallet test also needs for its idle check.
        checker = std::make_shared<ConnectionChecker>(loopbackProbeSettings(backend->port()));
        locator.registerInstance<NetworkInfo>(std::make_shared<NetworkInfo>(*checker));
        locator.registerInstance<AppUtil>(std::make_shared<AppUtil>(clock));
        wallet::registerServices(locator);
        payment::registerServices(locator);
    }

    // Asks the backend directly with the user's bearer, past the application's client, so the
    // answer is the server's own view of the purchase: 200 once the package is owned, 404 before.
    int detailStatus(int packageId)
    {
        return backend
            ->send("GET", "/api/v1/user-purchases/quiz-package/detail/" + std::to_string(packageId), nullptr, access)
            ->status;
    }

    // The buy action of a package's details, over the root's current page.
    PaymentSheetContent& openFor502()
    {
        PaymentSheet sheet;
        sheet.context = rootNavigator().currentContent();
        // Counts the calls instead of setting a flag, so a second report of the same payment would
        // show.
        sheet.onWalletPaid = [this] { ++walletPaid; };
        sheet.amount = 45000;
        sheet.id = 502;
        sheet.categoryId = 100;
        sheet.buyItemType = BuyItemType::quizPackage;
        sheet.showCoupon = true;
        sheet.locator = &locator;
        sheet.clock = &clock;
        showPaymentSheet(sheet);
        QCoreApplication::processEvents();
        auto* content = window().findChild<PaymentSheetContent*>();
        // An EXPECT, since the ASSERT form compiles only in functions that return void.
        EXPECT_NE(content, nullptr);
        return *content;
    }

    QTemporaryDir directory;
    std::unique_ptr<DevBackend> backend;
    std::string access;
    std::shared_ptr<ConnectionChecker> checker;
    ManualWidgetClock clock;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    int walletPaid = 0;
};

TEST_F(PaymentFlowTest, AWalletPaymentGrantsThePackageAndStoresTheServersBalance)
{
    waitUntilListening();
    PaymentSheetContent& sheet = openFor502();
    // The sheet may be destroyed once the payment is through. The guarded pointer turns null then,
    // and the check below accepts a sheet that is gone as well as one that is hidden.
    const QPointer<PaymentSheetContent> shown(&sheet);
    // The stored balance starts at the seed's 60, so the 15000 expected below can only come from a
    // write made after the click.
    saveWalletInfo(*preferences, WalletModel{60.0, std::nullopt, false}, AccountSession::current());
    sheet.walletRow()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return walletPaid == 1; }, 10000));
    EXPECT_EQ(walletBalanceToman(*preferences), 15000);
    EXPECT_TRUE(!shown || !shown->isVisible());
    EXPECT_EQ(detailStatus(502), 200);
    runPostedEvents();
    // Waits until the requests that follow the payment have ended, then counts again: the callback
    // must still have run just once.
    ASSERT_TRUE(eventually([&] { return networkIdle(*checker, *locator.get<ApiClient>()); }));
    EXPECT_EQ(walletPaid, 1);
}

TEST_F(PaymentFlowTest, AGatewayPaymentComesBackToTheResultPageAndCancelToTheFailure)
{
    waitUntilListening();
    // Cancel has to come first. After a payment the package is owned, and the 404 expected in the
    // cancel round could no longer be seen.
    for (const std::string choice : {"cancel", "pay"}) {
        SCOPED_TRACE(choice);
        // The wait below looks for exactly one address, so the one from the round before must go.
        launcher->opened.clear();
        openFor502().gatewayRow()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->opened.size() == 1; }, 10000));
        const std::string url = launcher->opened.front().toStdString();
        // Cuts off scheme and host, as the backend's send() takes a path. If the address has no
        // such part, find() gives npos and substr() throws, which fails the test.
        const std::string gatewayPath = url.substr(url.find("/fake-gateway/"));
        ASSERT_EQ(backend->send("GET", gatewayPath)->status, 200);
        const auto back = backend->send("POST", gatewayPath + "/" + choice);
        ASSERT_EQ(back->status, 303);
        // The 303 is not followed over HTTP: its Location is the return link, and it is handed to
        // the deep-link channel.
        ASSERT_TRUE(plugin.deliver(QString::fromStdString(back->get_header_value("Location"))));
        EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/purchaseResultPage"});
        const auto* page = dynamic_cast<ProbePage*>(rootNavigator().currentContent());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->flag, choice == "pay");
        EXPECT_EQ(page->purchaseType, PurchaseType::quizPackage);
        EXPECT_EQ(detailStatus(502), choice == "pay" ? 200 : 404);
    }
    // The wallet callback stays silent for both gateway outcomes; the result arrives through the
    // link alone.
    EXPECT_EQ(walletPaid, 0);
}

} // namespace
} // namespace zendor::test
