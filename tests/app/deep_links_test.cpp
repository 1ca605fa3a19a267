/*
 * Feeds links through the fake deep-link plugin into a real AppRoot and checks the route names
 * left on its navigator, the captured log and the arguments the result page received. A link is
 * only taken once the root listens, so the tests call waitUntilListening() before deliver(). The
 * root is built by the first call that needs it, so whatever shapes it, such as a launching link
 * or another route table, is set before that call. The last two tests use the application's own
 * route generator, the others the probe table.
 */
#include "tests/app/root_fixture.h"
#include "tests/test_support/log_capture.h"

#include "core/app/deep_links/purchase_link.h"
#include "core/app/navigation/core_routes.h"

namespace zendor::test {
namespace {

// A result link is for the signed-in user: the suite signs in unless a test says otherwise.
class DeepLinksTest : public RootFixture {
protected:
    void SetUp() override
    {
        // The base creates the preferences, so it has to run before the login is stored in them.
        RootFixture::SetUp();
        preferences->setLoggedIn();
    }
};

using SignedOutDeepLinksTest = RootFixture;

TEST_F(SignedOutDeepLinksTest, AResultLinkIsLoggedAndIgnoredUntilSomeoneSignsIn)
{
    const QString walletPaid = QStringLiteral("zendor://app/purchaseResultPage?result=pass&purchase_type=wallet");
    waitUntilListening();
    // With the login page as the only route, an ignored link leaves it standing and an accepted
    // one replaces it, so routeNames() tells the two apart.
    rootNavigator().pushNamedAndRemoveUntil("/loginPage", noRouteStays);
    test::LogCapture log;

    ASSERT_TRUE(plugin.deliver(walletPaid));
    EXPECT_TRUE(log.contains("Deep link ignored: nobody is signed in"));
    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/loginPage"}) << "the sign-in stays";

    // The root and the link are the same as before: the sign-in state is looked up when a link
    // arrives, not once at the start.
    preferences->setLoggedIn();
    ASSERT_TRUE(plugin.deliver(walletPaid));
    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/purchaseResultPage"});
}

TEST_F(DeepLinksTest, APaymentReturnLinkReplacesTheStackWithThePurchaseResult)
{
    const QString result = QStringLiteral("zendor://app/purchaseResultPage");
    // The page opens only when "result" occurs exactly once. Only the lower-case "pass" then
    // counts as success, so "PASS" and an empty value open the page with false. An unknown,
    // missing or repeated purchase_type still opens it, with no type. A different path, even one
    // with a trailing slash, opens nothing.
    const struct {
        QString link;
        bool opens;
        std::optional<bool> success;
        std::optional<PurchaseType> type;
    } cases[] = {
        {result + "?result=pass&purchase_type=exam", true, true, PurchaseType::exam},
        {result + "?result=fail&purchase_type=wallet", true, false, PurchaseType::wallet},
        {result + "?result=PASS&purchase_type=cart_order", true, false, PurchaseType::cartOrder},
        {result + "?result=&purchase_type=subscribe_pack", true, false, PurchaseType::subscribePack},
        {result + "?purchase_type=quiz_package&result=pass", true, true, PurchaseType::quizPackage},
        {result + "?result=pass&purchase_type=gift_card", true, true, std::nullopt},
        {result + "?result=pass", true, true, std::nullopt},
        {result + "?result=pass&purchase_type=exam&purchase_type=wallet", true, true, std::nullopt},
        {result + "?result=pass&result=fail&purchase_type=exam", false, {}, {}},
        {result + "?result=fail&result=fail", false, {}, {}},
        {result + "?purchase_type=exam", false, {}, {}},
        {result, false, {}, {}},
        {QStringLiteral("zendor://app/homePage?result=pass"), false, {}, {}},
        {QStringLiteral("zendor://app/loginPage?result=pass&purchase_type=exam"), false, {}, {}},
        {QStringLiteral("zendor://app/purchaseResultPage/?result=pass"), false, {}, {}},
    };
    waitUntilListening();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // Each case starts from two routes, so a refused link leaves both and an opened one leaves
        // a single route.
        rootNavigator().pushNamedAndRemoveUntil("/", noRouteStays);
        rootNavigator().pushNamed("/cartPage");
        test::LogCapture log;

        ASSERT_TRUE(plugin.deliver(c.link));

        // The link is logged before its outcome matters, so refused cases expect this line too.
        EXPECT_TRUE(log.contains("onAppLink: " + c.link));
        if (!c.opens) {
            EXPECT_EQ(rootNavigator().routeNames(), (QStringList{"/", "/cartPage"}));
            continue;
        }
        EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/purchaseResultPage"});
        // The probe table's router is built with an empty PageWrapper, so the current content is
        // the probe page itself.
        const auto* page = dynamic_cast<ProbePage*>(rootNavigator().currentContent());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->flag, c.success);
        EXPECT_EQ(page->purchaseType, c.type);
    }
}

TEST_F(DeepLinksTest, TheLaunchingLinkIsOnlyLogged)
{
    // Set before the root exists, because the root asks for it once, ahead of listening.
    plugin.initialLink = QStringLiteral("zendor://app/purchaseResultPage?result=pass&purchase_type=exam");
    test::LogCapture log;
    waitUntilListening();
    EXPECT_TRUE(log.contains("getInitialAppLink: " + *plugin.initialLink));
    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/"}) << "the application still starts at its first page";
    EXPECT_EQ(plugin.calls, (QStringList{"getInitialLink", "listen"}));
}

TEST_F(DeepLinksTest, AFailureReadingTheLaunchingLinkLeavesLaterLinksHandled)
{
    // The plugin answers getInitialLink with an error, and the root must go on to listen all the
    // same.
    plugin.failInitialLink = true;
    waitUntilListening();
    EXPECT_TRUE(developerLog().contains("the launch arguments cannot be read"));

    plugin.deliver(QStringLiteral("zendor://app/purchaseResultPage?result=pass"));
    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/purchaseResultPage"});
}

TEST_F(DeepLinksTest, TheSubscriptionEndsWithTheRoot)
{
    waitUntilListening();
    delete root_;
    // Cleared so that TearDown() does not delete the root a second time.
    root_ = nullptr;
    EXPECT_FALSE(plugin.isListening());
    EXPECT_EQ(plugin.calls.last(), "cancel");
}

TEST_F(DeepLinksTest, TheApplicationsTableOpensThePurchaseResultPageAndRefusesWhatItLacks)
{
    // The generator could build the page, but the lookup denies its name. The refusal therefore
    // comes from the lookup, before anything is pushed.
    root(RouteGenerator(&AppRouter::generateRoute), [](const QString& name) { return name != routes::purchaseResult; });
    waitUntilListening();
    const QStringList before = rootNavigator().routeNames();
    test::LogCapture log;
    plugin.deliver(QStringLiteral("zendor://app/purchaseResultPage?result=pass&purchase_type=exam"));
    EXPECT_TRUE(log.contains("Deep link refused: the route table has no /purchaseResultPage"));
    EXPECT_EQ(rootNavigator().routeNames(), before);
}

TEST_F(DeepLinksTest, APaymentLinkOpensTheStoresPurchaseResultPage)
{
    // Generator and lookup both come from the application's table here, so the same link as in the
    // test above now opens the page.
    root(RouteGenerator(&AppRouter::generateRoute), &AppRouter::hasApplicationRoute);
    waitUntilListening();
    ASSERT_TRUE(AppRouter::hasApplicationRoute(routes::purchaseResult));
    plugin.deliver(QStringLiteral("zendor://app/purchaseResultPage?result=pass&purchase_type=exam"));
    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/purchaseResultPage"});
    ASSERT_NE(rootNavigator().currentContent(), nullptr);
    // Inside the connectivity wrapper every routed page gets.
    const auto* page = rootNavigator().currentContent()->findChild<QWidget*>(QStringLiteral("purchaseResultPage"));
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->metaObject()->className(), "zendor::store::PurchaseResultPage");
}

} // namespace
} // namespace zendor::test
