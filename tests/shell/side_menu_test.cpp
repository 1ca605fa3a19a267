/*
 * Opens the side menu over a small page stack and checks what taps leave behind: the current
 * route, an overlay dialog, a launched address or the stored session. Cart answers come from a
 * scripted server and have to be set before the drawer opens, because the request goes out at
 * opening. Names and balance come from the shared preferences object, and the slide runs on an
 * injected clock, so a test decides when it ends. Objects installed for the whole process are
 * taken out again at the end of the test that put them in.
 */
#include "core/app/navigation/main_navigator_key.h"
#include "core/app/navigation/navigator_logout.h"
#include "core/base/app_settings.h"
#include "core/base/detached_task.h"
#include "core/utils/url_launcher.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/overlay_host.h"
#include "core/widget/text_label.h"
#include "features/home/api/presentation/about_dialogs.h"
#include "features/profile/api/data/user_details.h"
#include "features/shell/presentation/side_menu.h"
#include "features/shell/presentation/side_menu_item.h"
#include "features/shell/presentation/side_menu_item_model.h"
#include "features/store/api/data/wallet_info.h"
#include "tests/store/cart_fixture.h"
#include "tests/test_support/installed_test_settings.h"
#include "tests/test_support/render_to_png.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace zendor::test {
using namespace zendor::shell;
using home::ContactUsDialog;
using profile::kUserDetailsKey;
using profile::ProfileModel;
using profile::saveUserDetails;
using store::CartService;
using store::updateWalletInfoBalance;
namespace {

using test::ScriptedAnswer;

// Entries are looked up by their displayed title, so this text must equal the one in the menu
// table character for character.
const QString kCartTitle = QStringLiteral("سبد خرید");

// A page that only carries its route's name.
RouteRow plainPage(const QString& name)
{
    // Both lambdas copy the name, since the row is stored and called after the reference parameter
    // has gone out of scope. The arguments are ignored here; tests read them from the current
    // route.
    return RouteRow{name, [name](const RouteArguments&) -> PageBuilder {
                        return [name](RouteScope&) {
                            auto* page = new QWidget;
                            page->setObjectName(name);
                            return page;
                        };
                    }};
}

// Starts each test with /homePage as the sole route and an empty cart. A test that needs another
// cart calls answerCart again before open(), and the later answer takes the place of the default.
class SideMenuTest : public CartFixture {
protected:
    void SetUp() override
    {
        CartFixture::SetUp();
        cart = cartServices->get<CartService>();
        // The drawer is handed this locator, so the cart service it finds there is the same
        // instance that the fixture holds.
        locator.registerInstance<CartService>(cart);
        locator.registerInstance<ImageCacheService>(
            std::make_shared<ImageCacheService>(folder.filePath(QStringLiteral("images"))));
        std::vector<RouteRow> rows;
        // These are the routes the tests reach. The menu table also leads to /ticketPage,
        // /receiptPage and others, and a test that taps one of those needs a row for it here.
        for (const char* name : {"/homePage", "/loginPage", "/settingsPage", "/cartPage", "/profilePage",
                                 "/categoryPage", "/onlineExamResultListPage", "/myOnlineExamListPage"})
            rows.push_back(plainPage(QString::fromLatin1(name)));
        navigatorWith(std::move(rows)).pushNamed(QStringLiteral("/homePage"));
        answerCart(ScriptedAnswer::json(200, R"({"data":{"item_list":[],"total_amount":0,"order_id":null}})"));
    }

    void answerCart(ScriptedAnswer answer) { server.answer(cartPath(), std::move(answer)); }

    QWidget& page() { return *navigator->currentContent(); }

    // Opens the menu over the home page and waits for its cart request to end.
    SideMenuDrawer* open()
    {
        SideMenuDrawer* drawer = showSideMenu(page(), {.locator = &locator, .clock = &clock});
        // The spy can be attached after the drawer is shown because the reply is handled in the
        // event loop, which wait() runs. A signal emitted during showSideMenu itself would be
        // missed, and the wait would run out its 10 seconds.
        QSignalSpy read(drawer->menu(), &SideMenu::cartCountRead);
        // The signal has to come for a failed request too: the server error case below also passes
        // through here.
        EXPECT_TRUE(read.wait(10000));
        // The wait above takes real time, but the slide follows the fixture's clock, so that clock
        // is moved on by the whole duration to bring the panel to rest.
        clock.advance(SideMenuDrawer::kSlideDuration);
        QCoreApplication::processEvents();
        return drawer;
    }

    static QStringList badgedTitles(const SideMenu& menu)
    {
        QStringList titles;
        for (const SideMenuItem* item : menu.items()) {
            // isVisibleTo asks whether the badge would show if its entry did, so the result does
            // not depend on a collapsed group or a hidden window.
            if (item->showsBadge() && item->badge()->isVisibleTo(item))
                titles.append(item->title());
        }
        return titles;
    }

    std::shared_ptr<CartService> cart;
};

TEST_F(SideMenuTest, ACartOfThreeShowsItsCountOnTheCartEntryOnly)
{
    answerCart(ScriptedAnswer::json(200, kThreeRowCart));
    SideMenuDrawer* drawer = open();
    EXPECT_EQ(badgedTitles(*drawer->menu()), QStringList{kCartTitle});
    EXPECT_EQ(drawer->menu()->item(kCartTitle)->badge()->text(), QStringLiteral("3"));
    // badgeCount tells which number an entry was given, while badgedTitles tells what is drawn, so
    // this entry can hold 3 and still be absent from the list above. The settings entry was given
    // no number at all, which nullopt keeps apart from a count of 0.
    EXPECT_EQ(drawer->menu()->item(QStringLiteral("اشتراک های من"))->badgeCount(), 3) << "held, not shown";
    EXPECT_EQ(drawer->menu()->item(QStringLiteral("تنظیمات"))->badgeCount(), std::nullopt);
    // Two entries hold the count, yet a single request has to feed both.
    EXPECT_EQ(server.requests(cartPath()).size(), 1);
}

TEST_F(SideMenuTest, AnEmptyOrFailedCartShowsNoBadge)
{
    const struct {
        const char* name;
        ScriptedAnswer answer;
    } cases[] = {
        {"empty", ScriptedAnswer::json(200, R"({"data":{"item_list":[],"total_amount":0,"order_id":null}})")},
        {"no list", ScriptedAnswer::json(200, R"({"data":{"item_list":null,"total_amount":0,"order_id":null}})")},
        {"server error", ScriptedAnswer::json(500, R"({"metadata":{"error":{"detail":"خطا"}}})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerCart(c.answer);
        SideMenuDrawer* drawer = open();
        EXPECT_TRUE(badgedTitles(*drawer->menu()).isEmpty());
        // Twelve is the 4 and 2 rows of the two groups plus the 6 single entries; group headers
        // are not counted.
        EXPECT_EQ(drawer->menu()->items().size(), 12) << "the menu itself is unaffected";
        drawer->close();
    }
}

TEST_F(SideMenuTest, TheHeaderAndBalanceShowWhatIsStoredAtEachOpening)
{
    const auto profileWith = [](std::optional<QString> first, std::optional<QString> last) {
        ProfileModel profile;
        profile.firstName = std::move(first);
        profile.lastName = std::move(last);
        return profile;
    };
    // The names are joined with a space and a missing one counts as empty, so a lone last name
    // keeps a leading space. When both are empty the pill falls back to the same word as with no
    // profile. A balance of 12500 is grouped as 12,500, and a missing balance reads the same as a
    // stored 0.
    const struct {
        const char* name;
        std::optional<ProfileModel> profile;
        std::optional<qint64> balanceToman;
        QString pill;
        QString balance;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, QStringLiteral("زندور"), QStringLiteral("0 تومان")},
        {"both names", profileWith(QStringLiteral("سارا"), QStringLiteral("احمدی")), 12500,
         QStringLiteral("سارا احمدی"), QStringLiteral("12,500 تومان")},
        {"only a last name", profileWith(std::nullopt, QStringLiteral("احمدی")), 0, QStringLiteral(" احمدی"),
         QStringLiteral("0 تومان")},
        {"empty names", profileWith(QString(), QString()), std::nullopt, QStringLiteral("زندور"),
         QStringLiteral("0 تومان")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing both keys before saving keeps a case from inheriting the profile or balance of
        // the one before it. The removals are not awaited, so they must stay ahead of the saves.
        startDetached(preferences->removeKey(kUserDetailsKey));
        startDetached(preferences->removeKey(preference_keys::walletInfo));
        if (c.profile)
            saveUserDetails(*preferences, *c.profile, AccountSession::current());
        if (c.balanceToman)
            updateWalletInfoBalance(*preferences, *c.balanceToman, AccountSession::current());
        SideMenuDrawer* drawer = open();
        EXPECT_EQ(drawer->menu()->namePill()->text(), c.pill);
        EXPECT_EQ(drawer->menu()->balance()->text(), c.balance);
        EXPECT_EQ(drawer->menu()->cover(), nullptr) << "no stored picture, no cover";
        drawer->close();
    }
}

// The shell's start-up refresh may answer while the drawer is already open.
TEST_F(SideMenuTest, AProfileStoredWhileTheMenuIsOpenShowsAtOnce)
{
    startDetached(preferences->removeKey(kUserDetailsKey));
    SideMenuDrawer* drawer = open();
    ASSERT_EQ(drawer->menu()->namePill()->text(), QStringLiteral("زندور"));
    ASSERT_EQ(drawer->menu()->cover(), nullptr);

    ProfileModel profile;
    profile.firstName = QStringLiteral("سارا");
    profile.lastName = QStringLiteral("رضایی");
    profile.profileImage = QStringLiteral("https://127.0.0.1:1/photo.png");
    saveUserDetails(*preferences, profile, AccountSession::current());
    // No events are processed between the save and these checks, so the menu has to update its
    // name and cover within the save call, without waiting for the photo to load.
    EXPECT_EQ(drawer->menu()->namePill()->text(), QStringLiteral("سارا رضایی"));
    QWidget* cover = drawer->menu()->cover();
    ASSERT_NE(cover, nullptr) << "the stored photo covers the header";
    EXPECT_TRUE(cover->isVisibleTo(drawer->menu()));

    // Only the picture is dropped. The same object is saved again with its names, which is why the
    // pill must not change.
    profile.profileImage.reset();
    saveUserDetails(*preferences, profile, AccountSession::current());
    EXPECT_EQ(drawer->menu()->cover(), nullptr) << "a removed photo leaves the header bare";
    EXPECT_EQ(drawer->menu()->namePill()->text(), QStringLiteral("سارا رضایی"));
    drawer->close();
}

TEST_F(SideMenuTest, BothGroupsAreOpenAtEachOpeningAndATapOnOneTogglesItWithoutClosing)
{
    SideMenuDrawer* drawer = open();
    ASSERT_EQ(drawer->menu()->groups().size(), 2);
    SideMenuGroup* purchases = drawer->menu()->groups().at(0);
    EXPECT_EQ(purchases->items().size(), 4);
    EXPECT_EQ(drawer->menu()->groups().at(1)->items().size(), 2);
    for (const SideMenuGroup* group : drawer->menu()->groups())
        EXPECT_TRUE(group->isExpanded()) << group->title().toStdString();

    QTest::mouseClick(purchases->header(), Qt::LeftButton);
    EXPECT_FALSE(purchases->isExpanded());
    EXPECT_FALSE(purchases->items().front()->isVisible());
    EXPECT_FALSE(drawer->isClosed());
    // The header takes the Return key as it takes a click, so the group can be toggled from the
    // keyboard.
    QTest::keyClick(purchases->header(), Qt::Key_Return);
    EXPECT_TRUE(purchases->isExpanded());
    // The group is collapsed when the drawer closes, so finding it expanded after the next opening
    // proves that the state is not carried over.
    QTest::mouseClick(purchases->header(), Qt::LeftButton);
    EXPECT_FALSE(purchases->isExpanded());

    // The key goes to the header, not to the drawer, and must still close the drawer. Qt passes a
    // key press on to the parent when a widget ignores it, so a header that swallowed Escape would
    // break this.
    QTest::keyClick(purchases->header(), Qt::Key_Escape);
    EXPECT_TRUE(drawer->isClosed());
    drawer = open();
    for (const SideMenuGroup* group : drawer->menu()->groups())
        EXPECT_TRUE(group->isExpanded()) << group->title().toStdString();
    EXPECT_EQ(server.requests(cartPath()).size(), 2) << "each opening asks for the cart";
}

TEST_F(SideMenuTest, ItSlidesInFromTheRightAndATapOutsideClosesIt)
{
    // open() is not used here because it moves the clock past the slide, and the first check needs
    // the panel at its starting position.
    SideMenuDrawer* drawer = showSideMenu(page(), {.locator = &locator, .clock = &clock});
    QCoreApplication::processEvents();
    EXPECT_GE(drawer->panel()->x(), window->width()) << "starts outside, beyond the right edge";
    clock.advance(SideMenuDrawer::kSlideDuration);
    // QRect::right() is left plus width minus 1, so a panel flush with the edge of a 400 pixel
    // wide window would give 399.
    EXPECT_EQ(drawer->panel()->geometry().right(), window->width() - 1);
    EXPECT_EQ(drawer->panel()->width(), SideMenuDrawer::kMaxWidth);

    // The point must lie left of the panel, which holds while the window is more than 20 pixels
    // wider than kMaxWidth.
    QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(20, 300));
    EXPECT_TRUE(drawer->isClosed());
    EXPECT_EQ(navigator->routeNames(), QStringList{"/homePage"});
}

TEST_F(SideMenuTest, EntriesCloseTheDrawerAndOpenTheirRoutes)
{
    // The optional keeps two expectations apart: false means the route carries a bool that is
    // false, nullopt means it carries no argument at all.
    const struct {
        QString title;
        QString route;
        std::optional<bool> argument;
    } cases[] = {
        {QStringLiteral("تنظیمات"), QStringLiteral("/settingsPage"), std::nullopt},
        {kCartTitle, QStringLiteral("/cartPage"), std::nullopt},
        {QStringLiteral("نتایج آزمون های آنلاین من"), QStringLiteral("/onlineExamResultListPage"), false},
        {QStringLiteral("آزمون های آنلاین من"), QStringLiteral("/myOnlineExamListPage"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        SideMenuDrawer* drawer = open();
        QTest::mouseClick(drawer->menu()->item(c.title), Qt::LeftButton);
        EXPECT_TRUE(drawer->isClosed());
        ASSERT_EQ(navigator->routeNames().last(), c.route);
        const std::any& argument = navigator->currentRoute()->arguments;
        // The cast throws if the argument has another type, so the type is checked along with the
        // value.
        if (c.argument)
            EXPECT_EQ(std::any_cast<bool>(argument), *c.argument);
        else
            EXPECT_FALSE(argument.has_value());
        // Back to the home page, so that the next open() shows the drawer over it and not over the
        // page just reached.
        navigator->popPage();
    }

    SideMenuDrawer* drawer = open();
    QTest::keyClick(drawer->menu()->profileButton(), Qt::Key_Space);
    EXPECT_EQ(navigator->routeNames().last(), QStringLiteral("/profilePage"));
    navigator->popPage();
    drawer = open();
    QTest::mouseClick(drawer->menu()->fieldsBox(), Qt::LeftButton);
    EXPECT_EQ(navigator->routeNames().last(), QStringLiteral("/categoryPage"));
}

// Records the addresses handed to the platform.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    // The address is taken by value because a coroutine keeps its own copy of such a parameter.
    // The co_return is what makes this a coroutine, and a QCoro task starts running when called,
    // so the address is recorded even if nobody awaits the result.
    QCoro::Task<> launch(QString url) override
    {
        launched.append(url);
        co_return;
    }
    QStringList launched;
};

TEST_F(SideMenuTest, HelpOpensTheSitesHelpPageAndContactShowsItsDialog)
{
    // A fatal assertion inside a helper only leaves the helper, so the macro is needed to end the
    // test as well. The settings must be in place before the tap, as the expected address begins
    // with their webSite.
    ASSERT_NO_FATAL_FAILURE(installTestSettings(QDir(folder.path())));
    AppSettings::install(AppSettings::load(AppSettings::defaultPath()));
    const auto launcher = std::make_shared<RecordingUrlLauncher>();
    installUrlLauncher(launcher);

    SideMenuDrawer* drawer = open();
    QTest::mouseClick(drawer->menu()->item(QStringLiteral("راهنما")), Qt::LeftButton);
    EXPECT_TRUE(drawer->isClosed());
    // The launch may come after the click has returned, so the list is polled before its content
    // is compared.
    ASSERT_TRUE(eventually([&] { return !launcher->launched.isEmpty(); }));
    EXPECT_EQ(launcher->launched, QStringList{AppSettings::installed().webSite + QStringLiteral("/support/help")});

    drawer = open();
    QTest::mouseClick(drawer->menu()->item(QStringLiteral("ارتباط با ما")), Qt::LeftButton);
    // The cast gives null both when there is no overlay on top and when it is of another type. The
    // route list stays as it was, since a dialog is not a page.
    EXPECT_NE(qobject_cast<ContactUsDialog*>(OverlayHost::of(window.get()).top()), nullptr);
    EXPECT_EQ(navigator->routeNames(), QStringList{"/homePage"});

    installUrlLauncher(nullptr);
    uninstallTestSettings();
}

TEST_F(SideMenuTest, LogoutClearsTheSessionAtOnceAndLeavesOnlyTheLoginPage)
{
    ServiceLocator& process = ServiceLocator::instance();
    // The preferences go into the process-wide locator, which is separate from the one open()
    // hands to the drawer. The assertion makes sure that no entry is there already, because the
    // whole locator is cleared at the end.
    ASSERT_FALSE(process.isRegistered<AppPreferences>());
    process.registerInstance<AppPreferences>(preferences);
    NavigatorKey key(QStringLiteral("Test Navigator"));
    key.attach(navigator);
    installLogoutNavigator(std::make_shared<NavigatorLogout>(key));
    // Tokens, login flag and balance belong to the session and must go; the theme set below is a
    // device choice and must stay.
    preferences->setAccessToken(QStringLiteral("access"));
    preferences->setRefreshToken(QStringLiteral("refresh"));
    preferences->setLoggedIn();
    updateWalletInfoBalance(*preferences, 100, AccountSession::current());
    preferences->setAppTheme(ThemeMode::dark);

    SideMenuDrawer* drawer = open();
    QTest::mouseClick(drawer->menu()->item(QStringLiteral("خروج")), Qt::LeftButton);
    EXPECT_TRUE(drawer->isClosed());
    // The full list is compared, so the home page must be gone too and going back cannot return to
    // it.
    EXPECT_EQ(navigator->routeNames(), QStringList{"/loginPage"});
    EXPECT_FALSE(preferences->isLoggedIn());
    EXPECT_FALSE(preferences->accessToken().has_value());
    EXPECT_FALSE(preferences->getString(preference_keys::walletInfo).has_value());
    EXPECT_EQ(preferences->appTheme(), ThemeMode::dark) << "the theme survives";

    installLogoutNavigator(nullptr);
    process.clear();
}

TEST_F(SideMenuTest, TheTableHasEveryEntryOfTheMenuInOrder)
{
    const std::vector<SideMenuItemModel>& table = sideMenuTable();
    ASSERT_EQ(table.size(), 8u);
    // Comparing the dumped text also fixes the order of the keys and shows that a group writes no
    // icon or navigate key.
    EXPECT_EQ(
        table[0].toJson().dump(),
        R"({"title":"خرید و اشتراک","children":[)"
        R"({"title":"سبد خرید","icon":"assets/images/ic_basket_menu.svg","navigate":"/cartPage"},)"
        R"({"title":"اشتراک های من","icon":"assets/images/ic_subscription.svg","navigate":"/mySubscriptionPage"},)"
        R"({"title":"لیست تراکنش ها","icon":"assets/images/ic_transactions_list.svg","navigate":"/receiptPage"},)"
        R"({"title":"لیست بسته های خریداری شده","icon":"assets/images/ic_packages_list_new.svg","navigate":"/purchasedPackagesPage"}]})");
    QStringList singles;
    // The first two rows are groups, so the single entries start at index 2. A row without a
    // target adds an empty string and fails the comparison below.
    for (std::size_t i = 2; i < table.size(); ++i)
        singles.append(table[i].navigate.value_or(QString()));
    EXPECT_EQ(singles, (QStringList{"/ticketPage", "/settingsPage", "help", "contactUs", "aboutUs", "logout"}));
    EXPECT_EQ(SideMenuItemModel::fromJson(table[1].toJson()), table[1]);
    for (const SideMenuItemModel& entry : table) {
        // An entry without children stands in as its own only row, so groups and single entries
        // share one loop. Group headers are skipped this way, which matters because icon is
        // dereferenced and the groups have none.
        for (const SideMenuItemModel& row : entry.children.value_or(std::vector{entry})) {
            SCOPED_TRACE(row.title.toStdString());
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/") + *row.icon));
        }
    }
}

TEST_F(SideMenuTest, ScreensInBothThemes)
{
    answerCart(ScriptedAnswer::json(200, kThreeRowCart));
    ProfileModel profile;
    profile.firstName = QStringLiteral("سارا");
    profile.lastName = QStringLiteral("احمدی");
    saveUserDetails(*preferences, profile, AccountSession::current());
    updateWalletInfoBalance(*preferences, 1250000, AccountSession::current());
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The mode is set before the drawer opens, so the menu is built in the theme it is
        // pictured in.
        AppThemeProvider::instance().setMode(mode);
        SideMenuDrawer* drawer = open();
        QCoreApplication::processEvents();
        const QImage shot = renderToPng(*window, QStringLiteral("side_menu_") + themeModeName(mode));
        EXPECT_FALSE(shot.isNull());
        drawer->close();
    }
}

} // namespace
} // namespace zendor::test
