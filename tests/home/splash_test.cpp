#include "core/app/navigation/route_scope.h"
#include "core/widget/page_indicator.h"
#include "core/widget/retry_button.h"
#include "features/home/data/splash_remote_data_source_impl.h"
#include "features/home/data/splash_repository_impl.h"
#include "features/home/presentation/intro_page.h"
#include "features/home/presentation/splash_page.h"
#include "tests/support/first_screens_fixture.h"
#include "tests/support/render_to_png.h"

namespace zendor::test {
namespace {

using namespace std::chrono_literals;
using test::ScriptedAnswer;

constexpr const char* kForceUpdate =
    R"({"data":{"app_version_code":31,"app_link":"https://127.0.0.1/app","app_update_status":"force"},"metadata":{}})";

class SplashTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        server.answer(path(), ScriptedAnswer::json(200, kForceUpdate));
    }

    static QString path() { return api("zendor-information/force-update"); }

    // "/" shows the splash page over the fixture's layers; the other routes show a plain page.
    AppNavigator& startSplash(bool online = true, QString logo = QStringLiteral("assets/json/anim_logo.json"))
    {
        dataSource = std::make_unique<SplashRemoteDataSourceImpl>(locator);
        repository = std::make_unique<SplashRepositoryImpl>(*networkInfo, *dataSource);
        useCase = std::make_unique<GetForceUpdateUseCase>(*repository);
        if (!locator.isRegistered<SplashController>())
            locator.registerFactory<SplashController>(
                [this](ServiceLocator&) { return std::make_shared<SplashController>(*useCase); });
        AppNavigator& nav = navigatorWith({
            {QStringLiteral("/"),
             [this, online, logo](const RouteArguments&) -> PageBuilder {
                 return [this, online, logo](RouteScope& scope) {
                     SplashPageOptions options;
                     options.isOnline = [online] { return online; };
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

    SplashPage* splash() const { return window->findChild<SplashPage*>(); }
    QString top() const { return navigator->routeNames().last(); }
    bool answered() const
    {
        auto* page = splash();
        return page &&
               RouteScope::of(page)->holder<SplashController>()->state().status == SplashStateStatus::loadedForceUpdate;
    }

    std::unique_ptr<SplashRemoteDataSourceImpl> dataSource;
    std::unique_ptr<SplashRepositoryImpl> repository;
    std::unique_ptr<GetForceUpdateUseCase> useCase;
};

TEST_F(SplashTest, AQuickAnswerWaitsForTheLogoAndMovesOnAtTheNextPoll)
{
    startSplash();
    ASSERT_TRUE(eventually([&] { return answered(); }));
    QCoreApplication::processEvents();
    clock.advance(1500ms);
    EXPECT_EQ(top(), "/");
    clock.advance(1000ms); // the logo (2 s) is over; the next 200 ms poll moves on
    renderToPng(*window, "splash_page_after_logo");
    QCoreApplication::processEvents();
    EXPECT_EQ(top(), "/introPage");
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(SplashTest, ASlowAnswerMovesOnWithinAPollOfItsArrival)
{
    server.answer(path(), ScriptedAnswer::json(200, kForceUpdate).after(800ms));
    startSplash();
    clock.advance(1800ms);
    renderToPng(*window, "splash_page");
    clock.advance(1000ms);
    EXPECT_TRUE(splash()->logoAnimationCompleted());
    EXPECT_EQ(top(), "/");
    ASSERT_TRUE(eventually([&] { return answered(); }));
    QCoreApplication::processEvents();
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
    clock.advance(5000ms);
    EXPECT_EQ(top(), "/");
    renderToPng(*window, "splash_page_retry");

    server.answer(path(), ScriptedAnswer::json(200, kForceUpdate).after(300ms));
    retry->click();
    retry->click();
    ASSERT_TRUE(eventually([&] { return answered(); }));
    EXPECT_EQ(server.requestCount(path()), 2);
    EXPECT_FALSE(retry->isVisible());
}

TEST_F(SplashTest, TheStartRouteFollowsTheSignInAndFirstRunFlags)
{
    const struct {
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
    clock.advance(0ms);
    EXPECT_EQ(top(), "/loginPage");
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(path()), 0);
}

TEST_F(SplashTest, WhenTheGateReportsOfflineTheSplashMovesOnInsteadOfWaitingForRetry)
{
    goOffline();
    startSplash(true);
    ASSERT_TRUE(eventually([&] { return top() != "/"; }));
    EXPECT_EQ(top(), "/introPage");
    EXPECT_EQ(server.requestCount(path()), 0);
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
        ASSERT_TRUE(eventually([&] { return answered(); })) << c.name;
        QCoreApplication::processEvents();
        clock.advance(SplashPage::kLogoFallbackTime + 200ms);
        EXPECT_EQ(top(), "/introPage") << c.name;
    }
}

class IntroTest : public FirstScreensFixture {};

TEST_F(IntroTest, TheArrowStepsToTheLastSlideWhereEnterReplacesTheControl)
{
    AppNavigator& nav = navigatorWith({{QStringLiteral("/introPage"), [](const RouteArguments&) -> PageBuilder {
                                            return [](RouteScope&) { return new IntroPage("https://127.0.0.1"); };
                                        }}});
    nav.pushNamed("/introPage");
    auto* page = window->findChild<IntroPage*>();
    ASSERT_EQ(page->pageCount(), 4);
    renderToPng(*window, "intro_page_1");
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(page->nextButton()->isVisible());
        static_cast<QAbstractButton*>(page->nextButton())->click();
        EXPECT_EQ(page->currentIndex(), i);
        EXPECT_TRUE(page->dots()[static_cast<std::size_t>(i)]->isActive());
    }
    EXPECT_TRUE(page->enterButton()->isVisible());
    EXPECT_TRUE(eventually([&] { return page->nextButton()->isHidden(); }));
    renderToPng(*window, "intro_page_4");
    page->showPage(2);
    EXPECT_TRUE(page->nextButton()->isVisible());
    EXPECT_TRUE(eventually([&] { return page->enterButton()->isHidden(); }));
}

TEST_F(IntroTest, SkipOnTheFirstSlideReplacesThePageWithLogin)
{
    AppNavigator& nav = navigatorWith({{QStringLiteral("/introPage"), [](const RouteArguments&) -> PageBuilder {
                                            return [](RouteScope&) { return new IntroPage("https://127.0.0.1"); };
                                        }}});
    nav.pushNamed("/introPage");
    auto* page = window->findChild<IntroPage*>();
    QTest::mouseClick(page->skipButton(), Qt::LeftButton);
    EXPECT_EQ(nav.routeNames(), QStringList{"/loginPage"});
}

} // namespace
} // namespace zendor::test
