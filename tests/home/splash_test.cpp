/*
 * Drives the splash page, the intro page and the choice of the start route in a window, against a
 * scripted server and a clock that the tests move by hand. Two kinds of time run side by side:
 * answers arrive in real time and are awaited with eventually(), while logo, polls and animations
 * move on with clock.advance(). A splash test therefore sets preferences and answer first, calls
 * startSplash(), awaits the controller's state, lets queued events through and only then advances
 * the clock and reads the top route. The sign-in tests add a credential service that several
 * openings of the preferences share.
 */
#include "core/widget/dialog_route.h"
#include "core/widget/page_indicator.h"
#include "core/widget/page_view.h"
#include "core/widget/primary_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/route_scope.h"
#include "features/home/api/home_module.h"
#include "features/home/presentation/intro_page.h"
#include "features/home/presentation/intro_slide.h"
#include "features/home/presentation/splash_controller.h"
#include "features/home/presentation/splash_page.h"
#include "features/home/presentation/start_sign_in_texts.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/loopback_listeners.h"
#include "tests/test_support/render_to_png.h"

namespace zendor::test {
using namespace zendor::home;
namespace {

using namespace std::chrono_literals;
using test::ScriptedAnswer;

// A complete answer with the status "force". The tests that use it still expect the start route,
// so this status alone does not hold the splash.
constexpr const char* kForceUpdate =
    R"({"data":{"app_version_code":31,"app_link":"https://127.0.0.1/app","app_update_status":"force"},"metadata":{}})";

// Starts the splash page over the home module's own services. homeServices is a member because the
// factory and the route's closures outlive the startSplash() call that filled it.
class SplashTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as it prepares the server used below. A test that wants another
        // answer calls server.answer() again for the same path before startSplash().
        FirstScreensFixture::SetUp();
        server.answer(path(), ScriptedAnswer::json(200, kForceUpdate));
    }

    static QString path() { return api("zendor-information/force-update"); }

    // "/" shows the splash page over the module's layers; the other routes show a plain page.
    // client: what the data source sends with; the fixture's when null.
    AppNavigator& startSplash(bool online = true, QString logo = QStringLiteral("assets/json/anim_logo.json"),
                              std::shared_ptr<ApiClient> client = nullptr)
    {
        // A local copy, so a client passed in replaces the fixture's for this start only.
        CoreServices core = coreServices();
        if (client)
            core.client = std::move(client);
        homeServices = test::wiredLocator(core, {home::registerServices});
        // Registered once per locator, though startSplash() may run several times in a test. The
        // factory captures this and looks homeServices up at each call, so a second start gets its
        // controller from the new services and not from those of the first.
        if (!locator.isRegistered<SplashController>())
            locator.registerFactory<SplashController>(
                [this](ServiceLocator&) { return homeServices->get<SplashController>(); });
        AppNavigator& nav = navigatorWith({
            {QStringLiteral("/"),
             [this, online, logo](const RouteArguments&) -> PageBuilder {
                 // The flag and the logo are copied into each closure, since the page may still
                 // ask isOnline after startSplash() and its parameters are gone.
                 return [this, online, logo](RouteScope& scope) {
                     SplashPageOptions options;
                     options.isOnline = [online] { return online; };
                     // Read when the page is built, so a test that swaps its preferences must do
                     // so before startSplash().
                     options.preferences = preferences;
                     options.clock = &clock;
                     options.logoAsset = logo;
                     return new SplashPage(scope.holder<SplashController>(), options);
                 };
             }},
        });
        nav.pushNamed(QStringLiteral("/"));
        return nav;
    }

    // Null when the window holds no splash page.
    SplashPage* splash() const { return window->findChild<SplashPage*>(); }
    // The last name is the route on top. The list must not be empty, so call this after a start.
    QString top() const { return navigator->routeNames().last(); }
    bool answered() const
    {
        // A missing page gives false instead of a crash, which lets eventually() poll this. A
        // failed request does not count as answered; tests of failures look for failedForceUpdate
        // themselves.
        auto* page = splash();
        return page &&
               RouteScope::of(page)->holder<SplashController>()->state().status == SplashStateStatus::loadedForceUpdate;
    }

    WiredLocator homeServices;
};

TEST_F(SplashTest, AQuickAnswerWaitsForTheLogoAndMovesOnAtTheNextPoll)
{
    startSplash();
    ASSERT_TRUE(eventually([&] { return answered(); }));
    // The state is loaded, but events may still be queued; they run before the clock moves.
    QCoreApplication::processEvents();
    // 1500 ms is short of the 2 s logo, so the answer alone must not move the page on.
    clock.advance(1500ms);
    EXPECT_EQ(top(), "/");
    clock.advance(1000ms); // the logo (2 s) is over; the next 200 ms poll moves on
    renderToPng(*window, "splash_page_after_logo");
    QCoreApplication::processEvents();
    EXPECT_EQ(top(), "/introPage");
    // A depth of one shows that the start route replaced the splash instead of lying on top of it,
    // so there is no way back to it.
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(SplashTest, ASlowAnswerMovesOnWithinAPollOfItsArrival)
{
    // The 800 ms do not run on the test's clock: advancing that by 1800 and 1000 ms ends the logo
    // while the answer is still on its way.
    server.answer(path(), ScriptedAnswer::json(200, kForceUpdate).after(800ms));
    startSplash();
    clock.advance(1800ms);
    renderToPng(*window, "splash_page");
    clock.advance(1000ms);
    EXPECT_TRUE(splash()->logoAnimationCompleted());
    EXPECT_EQ(top(), "/");
    ASSERT_TRUE(eventually([&] { return answered(); }));
    QCoreApplication::processEvents();
    // One poll interval is enough here, as the logo was over before the answer came.
    clock.advance(200ms);
    EXPECT_EQ(top(), "/introPage");
}

TEST_F(SplashTest, AServerErrorShowsOnlyTheRetryButtonAndADoublePressSendsOneRequest)
{
    server.answer(path(), ScriptedAnswer::json(500, R"({"data":null})"));
    startSplash();
    auto* page = splash();
    auto* retry = page->retryArea()->findChild<RetryButton*>();
    ASSERT_TRUE(eventually([&] { return retry->isVisible(); }));
    // Far beyond the 2 s logo: an error answer holds the page until the user retries, unlike a
    // request that got no answer at all.
    clock.advance(5000ms);
    EXPECT_EQ(top(), "/");
    renderToPng(*window, "splash_page_retry");

    // The delay keeps the retry's request open while the second click lands; with an instant
    // answer the double press would prove less.
    server.answer(path(), ScriptedAnswer::json(200, kForceUpdate).after(300ms));
    retry->click();
    retry->click();
    ASSERT_TRUE(eventually([&] { return answered(); }));
    // One request from the start and one for both clicks; a second click that got through would
    // make it three.
    EXPECT_EQ(server.requestCount(path()), 2);
    EXPECT_FALSE(retry->isVisible());
}

TEST_F(SplashTest, TheStartRouteFollowsTheSignInAndFirstRunFlags)
{
    const struct {
        // An empty optional leaves the flag unwritten. For loggedIn only the presence of a value
        // counts, since setLoggedIn() takes no argument. The cases show that a sign-in wins over
        // the first-run flag and that an unwritten first-run flag counts as a first run.
        std::optional<bool> loggedIn;
        std::optional<bool> firstTime;
        QString route;
    } cases[] = {
        {std::nullopt, std::nullopt, "/introPage"},
        {true, true, "/homePage"},
        {true, false, "/homePage"},
        {std::nullopt, false, "/loginPage"},
    };
    for (const auto& c : cases) {
        // A new folder and a new service name per case keep the flags of one case out of the next.
        QTemporaryDir dir;
        auto prefs = test::awaitTask(AppPreferences::initPreferences(
            {dir.filePath("p.json"), "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        if (c.loggedIn)
            prefs->setLoggedIn();
        if (c.firstTime)
            prefs->setFirstTimeInApp(*c.firstTime);
        EXPECT_EQ(SplashPage::startRoute(*prefs), c.route);
    }
}

TEST_F(SplashTest, OfflineAtStartMovesOnAtTheFirstFrameWithoutARequest)
{
    preferences->setFirstTimeInApp(false);
    startSplash(false);
    // Advancing by nothing still runs what is due now, which is all an offline start needs:
    // neither logo nor poll is waited for.
    clock.advance(0ms);
    EXPECT_EQ(top(), "/loginPage");
    // Gives a request that was sent by mistake a chance to show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(path()), 0);
}

// A file that could not be read at start is told once, over the start route, naming what went
// with it: the preferences file signed the user out and reset the settings, the kept answers'
// file took the unsent answers. The next start says nothing.
TEST_F(SplashTest, AnUnreadableFileAtStartIsToldOnceOverTheStartRoute)
{
    const struct {
        const char* name;
        QString file;
        QString told;
        const char* route;
    } cases[] = {
        {"the preferences", QStringLiteral("preferences.json"),
         kUnreadablePreferencesMessage + u' ' + kKeptAnswersStayMessage, "/introPage"},
        {"the kept answers", keptAnswersFileName, kUnreadableKeptAnswersMessage, "/loginPage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This flag tells the two cases apart. Breaking the preferences file loses it, so the
        // start falls back to /introPage; breaking the answers' file leaves it in place, so the
        // start is /loginPage.
        preferences->setFirstTimeInApp(false);
        preferences->setStringList(preference_keys::tempOnlineExamAnswer, {QStringLiteral("{\"examId\":7}")});
        // Both files must be on disk before one is broken, because the reopening below reads them
        // from there.
        ASSERT_TRUE(preferences->flush());
        QFile broken(folder.filePath(c.file));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Cut off in the middle of a value, so it cannot be parsed as JSON.
        broken.write("{\"isLoggedIn\": tr");
        broken.close();
        preferences = awaitTask(AppPreferences::initPreferences(
            {folder.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));

        // Counts instead of searching, so that a notice shown twice fails as well. Hidden labels
        // and labels with other text are left out.
        const auto toldLabels = [this, &c] {
            int count = 0;
            for (const QLabel* label : window->findChildren<QLabel*>())
                count += label->isVisible() && label->text() == c.told;
            return count;
        };
        startSplash(false);
        clock.advance(0ms);
        EXPECT_EQ(top(), c.route);
        ASSERT_TRUE(eventually([&] { return toldLabels() == 1; }));
        EXPECT_NE(window->findChild<DialogRoute*>(), nullptr);

        // Destroys the first notice together with its window; otherwise the count after the second
        // start would still find it. The preferences object stays the same, so it must remember
        // that the notice was given.
        window.reset();
        startSplash(false);
        clock.advance(0ms);
        // An absent notice cannot be awaited, so the queued events get one run before the count.
        QCoreApplication::processEvents();
        EXPECT_EQ(toldLabels(), 0) << "told once";
        window.reset();
    }
}

// A request without an answer is no reason to stay: a signed-in user reaches the home route
// once the logo is done, whether the gate saw no connection or the server could not be reached.
TEST_F(SplashTest, WithoutAnAnswerFromTheServerTheSplashMovesOnOnceTheLogoIsDone)
{
    const LoopbackListener hole = LoopbackListener::blackHole(QHostAddress(QStringLiteral("127.0.0.3")));
    // Builds a client for another host that still reads its tokens from the test's preferences.
    const auto apiAt = [this](const QString& hostAndPort) {
        ApiClientSettings settings;
        settings.api.domain = hostAndPort;
        settings.trustedCaFile = server.caFilePath();
        // Passes in real time, as the failure is awaited with eventually(), so it is kept short.
        settings.timeout = std::chrono::milliseconds(300);
        return std::make_shared<ApiClient>(settings, std::make_shared<PreferencesTokenStore>(preferences), [] {});
    };
    const struct {
        const char* name;
        bool gateOffline;
        QString apiHost; // empty: the fixture's server
    } cases[] = {
        {"the connection is refused", false, QStringLiteral("127.0.0.4:%1").arg(hole.port())},
        {"the connection times out", false, QStringLiteral("127.0.0.3:%1").arg(hole.port())},
        {"the gate reports offline", true, {}}, // last: the gate stays offline
    };
    preferences->setLoggedIn();
    for (const auto& c : cases) {
        if (c.gateOffline)
            goOffline();
        // The page itself is told that it is online in every case, so it does send its request and
        // the failure comes from the client, not from the page's own offline shortcut.
        startSplash(true, QStringLiteral("assets/json/anim_logo.json"),
                    c.apiHost.isEmpty() ? nullptr : apiAt(c.apiHost));
        auto* page = splash();
        ASSERT_TRUE(eventually([&] {
            return RouteScope::of(page)->holder<SplashController>()->state().status ==
                   SplashStateStatus::failedForceUpdate;
        })) << c.name;
        QCoreApplication::processEvents();
        // The retry button belongs to error answers. Here the splash waits for the logo without
        // offering it.
        EXPECT_FALSE(page->retryArea()->findChild<RetryButton*>()->isVisible()) << c.name;
        EXPECT_EQ(top(), "/") << c.name;
        // The fallback time plus one poll is enough even if the logo never reports its end.
        clock.advance(SplashPage::kLogoFallbackTime + SplashPage::kPollInterval);
        EXPECT_EQ(top(), "/homePage") << c.name;
        // Counted on the fixture's server: the first two cases went to other addresses, and the
        // third was stopped at the gate.
        EXPECT_EQ(server.requestCount(path()), 0) << c.name;
    }
}

TEST_F(SplashTest, AnAnswerWithoutDataOrALogoThatNeverPlaysStillLeadsOn)
{
    const struct {
        const char* name;
        const char* answer;
        QString logo;
    } cases[] = {
        {"no data", R"({"data":null})", "assets/json/anim_logo.json"},
        {"no version code", R"({"data":{"app_link":null}})", "assets/json/anim_logo.json"},
        {"missing logo", kForceUpdate, "assets/json/missing.json"},
    };
    for (const auto& c : cases) {
        server.answer(path(), ScriptedAnswer::json(200, c.answer));
        startSplash(true, c.logo);
        // An answer with status 200 counts as loaded even when its data is null or lacks the
        // version code.
        ASSERT_TRUE(eventually([&] { return answered(); })) << c.name;
        QCoreApplication::processEvents();
        // A logo that cannot be played never completes, so the fallback time has to release the
        // page; the extra 200 ms cover the next poll.
        clock.advance(SplashPage::kLogoFallbackTime + 200ms);
        EXPECT_EQ(top(), "/introPage") << c.name;
    }
}

class IntroTest : public FirstScreensFixture {
protected:
    // Shows the intro page as the only route. The window owns the page, so the reference must not
    // be used after the page has been replaced.
    IntroPage& showIntro()
    {
        navigatorWith({{QStringLiteral("/introPage"),
                        [this](const RouteArguments&) -> PageBuilder {
                            return [this](RouteScope&) { return new IntroPage("https://127.0.0.1", clock); };
                        }}})
            .pushNamed("/introPage");
        return *window->findChild<IntroPage*>();
    }

    // The tests use an index in this list as a page number, so the slides have to be created in
    // page order.
    static QList<IntroSlideView*> slides(IntroPage& page) { return page.findChildren<IntroSlideView*>(); }

    static void mouse(IntroPage& page, QEvent::Type type, QPoint at)
    {
        // Qt lists the buttons still held after the event: on a release the left one is already
        // gone, on a press or a move it is down.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, page.mapToGlobal(at), Qt::LeftButton, held, {});
        // Delivered straight to the page and handled before the call returns, so a test can check
        // positions right after it.
        QCoreApplication::sendEvent(&page, &event);
    }
};

TEST_F(IntroTest, TheArrowStepsToTheLastSlideWhereEnterReplacesTheControl)
{
    IntroPage& page = showIntro();
    ASSERT_EQ(page.pageCount(), 4);
    renderToPng(*window, "intro_page_1");
    // Four pages need three steps. Index and dot change with the click itself; only the slide
    // needs the clock.
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(page.nextButton()->isVisible());
        static_cast<QAbstractButton*>(page.nextButton())->click();
        EXPECT_EQ(page.currentIndex(), i);
        EXPECT_TRUE(page.dots()[static_cast<std::size_t>(i)]->isActive());
        clock.advance(IntroPage::kPageAnimation);
    }
    EXPECT_TRUE(page.enterButton()->isVisible());
    // The enter button is there as soon as the last page is reached, while the arrow needs to be
    // gone only when the fade has run out.
    clock.advance(IntroPage::kFadeDuration);
    EXPECT_TRUE(page.nextButton()->isHidden());
    renderToPng(*window, "intro_page_4");
    // Going back must undo the swap in the same way.
    page.showPage(2);
    EXPECT_TRUE(page.nextButton()->isVisible());
    clock.advance(IntroPage::kFadeDuration);
    EXPECT_TRUE(page.enterButton()->isHidden());
}

// The arrow slides the pager over in 400 ms, easing in and out; the index moves at once.
TEST_F(IntroTest, TheArrowSlidesThePagerOverInsteadOfSwitchingAtOnce)
{
    IntroPage& page = showIntro();
    const auto shown = slides(page);
    QTest::mouseClick(page.nextButton(), Qt::LeftButton);
    EXPECT_EQ(page.currentIndex(), 1);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_EQ(shown[0]->x(), 0);

    // After 100 of 400 ms a linear slide would stand at 0.25, so a position below 0.2 proves the
    // slow start.
    clock.advance(100ms);
    const double early = page.pager()->position();
    EXPECT_GT(early, 0.0);
    EXPECT_LT(early, 0.2); // slower than linear at first
    clock.advance(100ms);
    EXPECT_NEAR(page.pager()->position(), 0.5, 0.05); // frames come every 16 ms
    // Right to left: the next slide comes in from the left while the first leaves to the right.
    EXPECT_NEAR(shown[0]->x(), page.width() / 2, 25);
    // With the first slide half a width to the right, the second fills the other half and still
    // begins left of the page's edge.
    EXPECT_TRUE(shown[1]->isVisible());
    EXPECT_LT(shown[1]->x(), 0);
    clock.advance(200ms);
    // Exact and not near: the slide has to land on its page, and the one that left is hidden.
    EXPECT_EQ(page.pager()->position(), 1.0);
    EXPECT_EQ(shown[1]->x(), 0);
    EXPECT_FALSE(shown[0]->isVisible());
}

TEST_F(IntroTest, ADragMovesTheSlidesWithThePointerAndSettlesOnARelease)
{
    IntroPage& page = showIntro();
    const auto shown = slides(page);
    const QPoint start(page.width() / 2, page.height() / 2);
    const struct {
        const char* name;
        int distance;
        int settledOn;
    } cases[] = {
        {"a short drag towards the next slide springs back", 40, 0},
        {"a swipe brings the next slide", 100, 1},
        {"a swipe the other way brings the first back", -100, 0},
    };
    // The cases build on each other: 40 px leaves the pager on 0, 100 px takes it to 1, and -100
    // px takes it from 1 back to 0. A drag to the right leads forward because the pages run from
    // right to left.
    for (const auto& c : cases) {
        const int from = page.currentIndex();
        mouse(page, QEvent::MouseButtonPress, start);
        mouse(page, QEvent::MouseMove, start + QPoint(c.distance, 0));
        // The slide under the pointer moves with it, a pixel for a pixel.
        EXPECT_EQ(shown[from]->x(), c.distance) << c.name;
        mouse(page, QEvent::MouseButtonRelease, start + QPoint(c.distance, 0));
        // The release decides the index at once; the position follows during the settle time.
        EXPECT_EQ(page.currentIndex(), c.settledOn) << c.name;
        clock.advance(PageView::kSettleDuration);
        EXPECT_EQ(shown[c.settledOn]->x(), 0) << c.name;
        EXPECT_EQ(page.pager()->position(), c.settledOn) << c.name;
    }
}

TEST_F(IntroTest, BackFromTheLastSlideDuringTheFadeBringsTheArrowBack)
{
    IntroPage& page = showIntro();
    page.showPage(3);
    clock.advance(100ms); // a third into the fades
    // Turns round while the arrow is still fading out. If that fade ran to its end regardless, it
    // would hide the arrow on a page that needs it.
    page.showPage(2);
    // The sum outlasts both animations, whichever is longer, so nothing is still moving at the
    // checks.
    clock.advance(IntroPage::kFadeDuration + IntroPage::kPageAnimation);
    EXPECT_TRUE(page.nextButton()->isVisible());
    EXPECT_TRUE(page.enterButton()->isHidden());
    // And forth again: the last call wins however the fades overlap.
    page.showPage(3);
    // Each 50 ms step is shorter than a fade, so every call here meets one that is unfinished.
    clock.advance(50ms);
    page.showPage(2);
    clock.advance(50ms);
    page.showPage(3);
    clock.advance(IntroPage::kFadeDuration + IntroPage::kPageAnimation);
    EXPECT_TRUE(page.nextButton()->isHidden());
    EXPECT_TRUE(page.enterButton()->isVisible());
}

TEST_F(IntroTest, SkipOnTheFirstSlideReplacesThePageWithLogin)
{
    IntroPage& page = showIntro();
    QTest::mouseClick(page.skipButton(), Qt::LeftButton);
    // The whole list is compared: the intro page is replaced and not left under the login page.
    EXPECT_EQ(navigator->routeNames(), QStringList{"/loginPage"});
}

// Signed in means a refresh token in the credential store. A flag the store did not keep a
// token for is a signed-out start, told over the login page, the account's data kept; a store
// that did not answer is asked again, or left for a new sign-in, and nothing is removed.
class SplashSignInTest : public SplashTest {
protected:
    // Preferences of the test's file over a credential service of the test's own.
    std::shared_ptr<AppPreferences> reopen(std::chrono::milliseconds readTimeout = SecretStore::defaultReadTimeout)
    {
        // File and service stay the same within a test, so each call acts as the next start of the
        // app. The result is not stored here, which lets a test look at the saved state without
        // touching preferences.
        return awaitTask(AppPreferences::initPreferences(
            {folder.filePath(QStringLiteral("preferences.json")), service, readTimeout}));
    }

    // A sign-in as the verify page stores it, with or without its tokens reaching the store.
    void storeSignIn(bool withTokens)
    {
        // Swaps the fixture's preferences for ones over this test's service; otherwise a later
        // reopen() would look for the tokens in another place.
        preferences = reopen();
        preferences->setFirstTimeInApp(false);
        if (withTokens) {
            preferences->setAccessToken(QStringLiteral("access-1"));
            preferences->setRefreshToken(QStringLiteral("refresh-1"));
        }
        preferences->setLoggedIn();
        ASSERT_TRUE(preferences->setForAccount(AccountSession::current(), preference_keys::userDetails,
                                               QStringLiteral("{\"first_name\":\"سارا\"}")));
        // The file and the credential store are written separately. Both must be done before the
        // next reopen(), or it could read a half-stored sign-in.
        ASSERT_TRUE(preferences->flush());
        ASSERT_TRUE(preferences->finishPendingSecretChanges());
    }

    int visibleLabels(const QString& text) const
    {
        int count = 0;
        for (const QLabel* label : window->findChildren<QLabel*>())
            count += label->isVisible() && label->text() == text;
        return count;
    }

    PrimaryButton* dialogButton(const QString& name) const
    {
        // Matches by accessible name and skips hidden buttons. Null means not shown yet, so
        // eventually() can poll it.
        for (PrimaryButton* button : window->findChildren<PrimaryButton*>()) {
            if (button->isVisible() && button->accessibleName() == name)
                return button;
        }
        return nullptr;
    }

    // A new name for each test keeps its secrets apart from those of other tests, while all
    // reopen() calls in one test share it.
    const QString service = QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

TEST_F(SplashSignInTest, ASignInWithoutAStoredTokenStartsSignedOutWithANotice)
{
    storeSignIn(false);
    preferences = reopen();
    EXPECT_EQ(preferences->signInAtStart(), AppPreferences::SignInAtStart::lost);
    startSplash(false);
    clock.advance(0ms);
    EXPECT_EQ(top(), "/loginPage");
    ASSERT_TRUE(eventually([&] { return visibleLabels(start_sign_in_texts::lostMessage) == 1; }));
    renderToPng(*window, "splash_sign_in_lost");
    // The start clears the flag that had no token behind it, but the details saved for the account
    // remain.
    EXPECT_FALSE(preferences->isLoggedIn());
    EXPECT_TRUE(preferences->getString(preference_keys::userDetails).has_value()) << "the account's data stays";

    window.reset();
    // Saves the cleared flag first. Without that the file could still say signed in, and the next
    // start would report the loss again.
    ASSERT_TRUE(preferences->flush());
    preferences = reopen();
    EXPECT_EQ(preferences->signInAtStart(), AppPreferences::SignInAtStart::signedOut) << "told once";
}

TEST_F(SplashSignInTest, AStoreThatDoesNotAnswerIsAskedAgainAndNothingIsRemoved)
{
    storeSignIn(true);
    // The tokens are in the store; only the time allowed for reading them is zero.
    preferences = reopen(0ms); // no answer in time: a locked keyring waiting for its prompt
    EXPECT_EQ(preferences->signInAtStart(), AppPreferences::SignInAtStart::unreadable);
    startSplash(false);
    clock.advance(0ms);
    ASSERT_TRUE(eventually([&] { return visibleLabels(start_sign_in_texts::unreadableMessage) == 1; }));
    renderToPng(*window, "splash_credential_store_silent");
    EXPECT_EQ(top(), "/");
    EXPECT_TRUE(preferences->isLoggedIn());
    // A second opening with the default timeout reads the store afresh, which shows that the
    // silent start removed neither flag nor token.
    EXPECT_TRUE(reopen()->isLoggedIn()) << "nothing is removed";

    PrimaryButton* again = dialogButton(start_sign_in_texts::tryAgain);
    ASSERT_NE(again, nullptr);
    again->click();
    ASSERT_TRUE(eventually([&] { return top() == "/homePage"; }));
    // The token comes from the store on the second try, so no new sign-in was needed to get home.
    EXPECT_EQ(preferences->refreshToken(), QStringLiteral("refresh-1"));
}

TEST_F(SplashSignInTest, AfterASilentStoreTheUserMaySignInAgain)
{
    storeSignIn(true);
    preferences = reopen(0ms);
    startSplash(false);
    clock.advance(0ms);
    PrimaryButton* signIn = nullptr;
    // The assignment keeps the button that ended the wait, so it is the one clicked below.
    ASSERT_TRUE(eventually([&] { return (signIn = dialogButton(start_sign_in_texts::signInAgain)) != nullptr; }));
    signIn->click();
    ASSERT_TRUE(eventually([&] { return top() == "/loginPage"; }));
    // Choosing a new sign-in only opens the login page; the old token stays in the store.
    EXPECT_EQ(reopen()->refreshToken(), QStringLiteral("refresh-1")) << "nothing is removed";
}

} // namespace
} // namespace zendor::test
