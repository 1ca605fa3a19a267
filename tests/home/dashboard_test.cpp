// The home dashboard against a loopback HTTPS server: the banner rules of the controller, the
// slider's auto-advance, the refresh and its end, the suggested packages and the banner links.
#include "core/utils/url_launcher.h"
#include "core/widget/image/app_image.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/package_list_item.h"
#include "core/widget/page_view.h"
#include "core/widget/retry_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/home/api/home_module.h"
#include "features/home/presentation/banner_slider.h"
#include "features/home/presentation/dashboard_page.h"
#include "features/home/presentation/home_controller.h"
#include "features/store/api/presentation/my_subscription_item.h"
#include "features/store/api/subscriptions_module.h"
#include "tests/firebase/push_fakes.h"
#include "tests/test_support/first_screens_fixture.h"

#include "tests/test_support/render_to_png.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <functional>

namespace zendor::test {
using namespace zendor::home;
using namespace zendor::store;
namespace {

using namespace std::chrono_literals;

// The scripted answers and the checks on recorded requests share these paths, so a count such as
// "the third request" is read from the same endpoint that was scripted.
const QString kBannersPath = QStringLiteral("/api/v1/banner/list");
const QString kSuggestedPath = QStringLiteral("/api/v1/quiz/suggested-package");
const QString kSubscriptionsPath = QStringLiteral("/api/v1/user-purchases/subscribe-pack/list/");

// Ids run from 1 to `count`. Row 1 has a null `subscribe_pack`, which the strip test uses to see
// that a missing name gives an empty title. A count of 0 gives an empty array under `data`, not a
// null.
ScriptedAnswer subscriptionsAnswer(int count)
{
    Json rows = Json::array();
    for (int id = 1; id <= count; ++id)
        rows.push_back(Json{{"id", id},
                            {"subscribe_pack", id == 1 ? Json(nullptr) : Json("رشته " + std::to_string(id))},
                            {"end_time", "2030-03-20T10:00:00.000000+03:30"},
                            {"subscribe_plan", "سه ماهه"},
                            {"lessons", Json::array()}});
    return ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", rows}}.dump()));
}

// `usage` decides whether the controller keeps the banner: "Application" stays, "Site" is dropped.
// Without a link the field is sent as an explicit null rather than left out.
Json banner(int id, const char* usage, std::optional<std::string> link = std::nullopt, const std::string& image = {})
{
    return Json{{"id", id},
                {"title", "بنر " + std::to_string(id)},
                {"image", image},
                {"banner_type", "image"},
                {"banner_usage", usage},
                {"link_address", link ? Json(*link) : Json(nullptr)},
                {"action", nullptr},
                {"active", true}};
}

// An empty vector gives an empty `data` array. The case of a null `data` is a different answer and
// is written out by hand where it is tested.
ScriptedAnswer bannersAnswer(const std::vector<Json>& banners)
{
    return ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", banners}}.dump()));
}

// These banners carry neither link nor picture, so the tests that use them depend only on the
// number of banners.
ScriptedAnswer applicationBannersAnswer(int count)
{
    std::vector<Json> banners;
    for (int id = 1; id <= count; ++id)
        banners.push_back(banner(id, "Application"));
    return bannersAnswer(banners);
}

// The nested category gives the row its path, parent first: for id 501 the list shows
// "ریاضی>هندسه>بسته 501". The price is sent in thousands of what is displayed, so 12.5 is expected
// on screen as the text for 12500.
Json suggestedPackage(int id, double price)
{
    return Json{{"id", id},
                {"category", {{"id", 30}, {"title", "هندسه"}, {"parent", {{"id", 4}, {"title", "ریاضی"}}}}},
                {"comments_count", 3},
                {"quiz_count", 40},
                {"star_avg", 4.5},
                {"user_purchased", false},
                {"is_added_to_cart", false},
                {"title", "بسته " + std::to_string(id)},
                {"price", price}};
}

// Ids start at 501 and prices grow by 12.5 a row, so `suggestedAnswer(3)` ends with id 503 at
// 37.5. No two rows share a title or a price.
ScriptedAnswer suggestedAnswer(int count)
{
    Json rows = Json::array();
    for (int id = 1; id <= count; ++id)
        rows.push_back(suggestedPackage(500 + id, 12.5 * id));
    return ScriptedAnswer::json(200, QByteArray::fromStdString(Json{{"data", rows}}.dump()));
}

const ScriptedAnswer kServerError = ScriptedAnswer::json(500, R"({"metadata": {"error": {"detail": "خطا"}}})");

class DashboardTest : public FirstScreensFixture {
protected:
    // The base set-up comes first because the lines after it use its locator, server and folder.
    // The services are registered before `wire()`, so they are in place by the time the home
    // module's controller is fetched.
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        locator.registerInstance<AppUtil>(appUtil);
        // The cache writes into the test's own folder and is given the loopback server's CA file,
        // since the banner pictures are fetched from that server over HTTPS.
        locator.registerInstance<ImageCacheService>(std::make_shared<ImageCacheService>(
            folder.filePath(QStringLiteral("images")), ImageCacheManager::DownloadLimits{}, server.caFilePath()));
        wire();
        window = std::make_unique<QWidget>();
        // The page takes its geometry from this window. The drag test's points, x 200 and y 20 to
        // 140, must stay inside this size.
        window->resize(420, 760);
        window->setLayoutDirection(Qt::RightToLeft);
    }

    // The module's holder, and the subscriptions it reads, over the current connection gate.
    void wire()
    {
        // Every call replaces the locator and the controller, so a test gets a controller without
        // earlier state. Call it before `showDashboard()`, which passes the page whichever
        // controller is current at that moment.
        homeServices = wiredLocator({home::registerServices, subscriptions::registerServices});
        controller = homeServices->get<HomeController>();
    }

    // The window becomes the page's parent and so owns it. Calling this again does not remove the
    // earlier page: a test that shows several must delete the old one first, or both stay children
    // of the window.
    DashboardPage& showDashboard()
    {
        page = new DashboardPage(controller, locator, clock, window.get());
        page->setGeometry(window->rect());
        page->show();
        window->show();
        return *page;
    }

    // Valid only after `showDashboard()`, as it goes through `page`. It asks the current page each
    // time, so it keeps working after a test has replaced the page.
    BannerSlider& slider() { return *page->bannerSlider(); }

    bool bannerStateIs(HomeStateStatus status) const { return sectionOf(controller->state()) == status; }

    // Five seconds pass and the slide that the tick starts runs to its end.
    void tick()
    {
        // The clock is moved in two steps because the slide starts only when the interval runs
        // out. Its own duration can be counted only from there.
        clock.advance(BannerSlider::kAdvanceInterval);
        // The extra 50 ms puts the end of the slide inside the advanced time, so `currentPage()`
        // is read after the movement and not during it.
        clock.advance(BannerSlider::kAdvanceDuration + 50ms);
        QCoreApplication::processEvents();
    }

    // The widget tree is searched on every call, so a polling wait sees rows that were built after
    // it began. Don't hold on to the pointers across a reload, which may replace the rows.
    QList<PackageListItem*> suggestedRows() const { return page->suggestedSection()->findChildren<PackageListItem*>(); }

    WiredLocator homeServices;
    std::shared_ptr<HomeController> controller;
    // Not an owning pointer: the window deletes the page as its child. A test that deletes the
    // page itself sets this back to null.
    DashboardPage* page = nullptr;
};

// Each case wires a new controller, sends one `getBanner` and checks the whole sequence of states.
// The count must be taken after the filter: of three banners with usages Application, Site,
// Application, two are kept.
TEST_F(DashboardTest, SiteBannersAreDroppedBeforeTheyAreCounted)
{
    const struct {
        const char* name;
        ScriptedAnswer answer;
        int kept;
    } cases[] = {
        {"only site banners", bannersAnswer({banner(1, "Site"), banner(2, "Site")}), 0},
        {"both usages", bannersAnswer({banner(1, "Application"), banner(2, "Site"), banner(3, "Application")}), 2},
        {"no data", ScriptedAnswer::json(200, R"({"data": null})"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(kBannersPath, c.answer);
        wire();
        std::vector<HomeState> seen;
        // The listener is added before the event is sent, so that the loading state is caught as
        // `seen[0]`.
        controller->listen(controller.get(), [&seen](const HomeState& state) { seen.push_back(state); });
        controller->add(home_event::getBanner{});
        ASSERT_TRUE(eventually([&] { return !seen.empty() && seen.back().is<home_state::pageChangedState>(); }));
        EXPECT_EQ(controller->bannerCount(), c.kept);
        EXPECT_EQ(controller->state(), HomeState(home_state::pageChangedState{0, c.kept}));
        // Exactly three states are expected, in order: loading, the filtered list, then the page
        // state with page 0 and the kept count. An assertion is needed here because the entries
        // are indexed below.
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0], HomeState(home_state::loading{HomeStateStatus::banner}));
        const BannerListEntity* banners = bannersOf(seen[1]);
        ASSERT_NE(banners, nullptr);
        // The entity's `data` can be absent, as it may be when the server answers null. That
        // counts as no banners.
        EXPECT_EQ(banners->data ? int(banners->data->size()) : 0, c.kept);
    }
    // The request asks for application banners only, yet the scripted server returned site banners
    // as well. The filter in the client is therefore tested apart from the query.
    const RecordedRequest asked = server.requests(kBannersPath).last();
    EXPECT_EQ(asked.query.queryItemValue(QStringLiteral("banner_usage")), QStringLiteral("Application"));
}

// A hostile answer nested far deeper than any of ours, the deep value first: a decoding
// failure, not a stack overflow.
TEST_F(DashboardTest, ABannerAnswerNestedTooDeeplyIsAFailureNotACrash)
{
    // The 60,000 opening brackets are matched by as many closing ones, so the text is well-formed
    // JSON and its depth is the only reason left for the decoding to fail.
    const std::string deep = std::string(60'000, '[') + std::string(60'000, ']');
    server.answer(kBannersPath,
                  ScriptedAnswer::json(200, QByteArray::fromStdString(R"({"data":)" + deep + R"(,"metadata":{}})")));
    wire();
    controller->add(home_event::getBanner{});
    // Reading the latest state is enough here, since the banner load is the only event this
    // controller was given.
    ASSERT_TRUE(eventually([&] { return controller->state().is<home_state::onError>(); }));
}

// The decision is tested as a plain function, without widget or clock. The position is rounded,
// one is added and the result wraps at the count: 1.6 of 4 rounds to 2 and moves to 3, while 3 of
// 4 gives 4 and wraps to 0. Without a remembered count, the tick cancels once an answer or failure
// has come and stays while loading.
TEST(BannerTick, WrapsFromTheLastBannerAndStopsWithoutBanners)
{
    using namespace banner_tick;
    const struct {
        const char* name;
        std::optional<int> remembered;
        double position;
        bool answered;
        BannerTick expected;
    } cases[] = {
        {"no banners left", 0, 0, true, cancel{}},
        {"none after an answer or failure", std::nullopt, 0, true, cancel{}},
        {"none while loading", std::nullopt, 0, false, stay{}},
        {"first of four", 4, 0, true, animateTo{1}},
        {"half way to the third", 4, 1.6, true, animateTo{3}},
        {"last of four", 4, 3, true, animateTo{0}},
        {"one banner", 1, 0, true, animateTo{0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BannerTick tick = decideBannerTick(c.remembered, c.position, c.answered);
        // The alternatives must match before their values are compared. Otherwise the `std::get`
        // below would throw on a different alternative instead of reporting a failed check.
        ASSERT_EQ(tick.index(), c.expected.index());
        if (const auto* move = std::get_if<animateTo>(&tick)) {
            EXPECT_EQ(move->page, std::get<animateTo>(c.expected).page);
        }
    }
}

TEST_F(DashboardTest, FourBannersAdvanceAndWrapFromTheFourthToTheFirst)
{
    server.answer(kBannersPath, applicationBannersAnswer(4));
    server.answer(kSuggestedPath, suggestedAnswer(0));
    showDashboard();
    ASSERT_TRUE(eventually([&] { return slider().dotCount() == 4; }));
    EXPECT_EQ(slider().activeDot(), 0);
    tick();
    EXPECT_EQ(slider().pager()->currentPage(), 1);
    // The pager is read directly after the tick, but the dot is waited for, which gives it time to
    // follow the page.
    ASSERT_TRUE(eventually([&] { return slider().activeDot() == 1; }));
    // Jumping to index 3, the last of four, leaves one tick to show the wrap: 3 + 1 is 4, which
    // becomes 0.
    slider().pager()->jumpToPage(3);
    tick();
    EXPECT_EQ(slider().pager()->currentPage(), 0);
    EXPECT_TRUE(slider().isAdvancing());
}

// Each case hides the dashboard in a different way, lets an interval pass, and shows it again. The
// slider must hold its page meanwhile and then resume from that page rather than from the start.
TEST_F(DashboardTest, BannersAdvanceOnlyWhileHomeIsShownInAWindowThatIsNotMinimised)
{
    server.answer(kBannersPath, applicationBannersAnswer(4));
    server.answer(kSuggestedPath, suggestedAnswer(0));
    showDashboard();
    ASSERT_TRUE(eventually([&] { return slider().dotCount() == 4; }));
    ASSERT_TRUE(slider().isAdvancing());

    const struct {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    } cases[] = {
        {"another tab", [&] { page->hide(); }, [&] { page->show(); }},
        {"minimised window", [&] { window->showMinimized(); }, [&] { window->showNormal(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = slider().pager()->currentPage();
        c.hide();
        QCoreApplication::processEvents();
        EXPECT_FALSE(slider().isAdvancing());
        EXPECT_EQ(clock.pendingCount(), 0) << "nothing wakes the event loop while nothing moves";
        // A full interval and slide pass while hidden. A timer that still ran would move the page
        // and fail the next check.
        tick();
        EXPECT_EQ(slider().pager()->currentPage(), before);
        c.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(slider().isAdvancing());
        tick();
        // The plain `before + 1` holds because the cases stay clear of the wrap: the first goes
        // from 0 to 1, the second from 1 to 2. With four banners a fourth case would start at 3
        // and expect 0.
        EXPECT_EQ(slider().pager()->currentPage(), before + 1);
    }
}

TEST_F(DashboardTest, OnlySiteBannersShowNoDotsAndTheTimerStopsAtItsNextTick)
{
    server.answer(kBannersPath, bannersAnswer({banner(1, "Site")}));
    server.answer(kSuggestedPath, suggestedAnswer(0));
    showDashboard();
    // Other sections' answers may follow at once, so the state is watched, not read afterwards.
    bool bannersShown = false;
    // A flag that is only ever set keeps the event even if another section's state replaces it
    // before the next poll.
    controller->listen(window.get(), [&](const HomeState& state) {
        bannersShown = bannersShown || state.is<home_state::pageChangedState>();
    });
    ASSERT_TRUE(eventually([&] { return bannersShown; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(slider().dotCount(), 0);
    EXPECT_EQ(slider().pager()->count(), 0);
    // An empty answer does not stop the timer by itself. The next tick finds a count of 0, decides
    // to cancel, and only then does `isAdvancing()` turn false.
    EXPECT_TRUE(slider().isAdvancing());
    tick();
    EXPECT_FALSE(slider().isAdvancing());
}

TEST_F(DashboardTest, BannersThatArriveAfterAFailedFirstLoadAdvanceAgain)
{
    // The first load gets the 500 and the load from `refresh()` gets the three banners. The order
    // of the requests is thus part of the test.
    server.answerSequence(kBannersPath, {kServerError, applicationBannersAnswer(3)});
    // The suggestions answer last, so the holder's latest state is not the banners' at the tick.
    ScriptedAnswer lateSuggestions = suggestedAnswer(0);
    lateSuggestions.delay = std::chrono::milliseconds(300);
    server.answer(kSuggestedPath, lateSuggestions);
    showDashboard();
    bool bannersFailed = false;
    bool suggestionsAnswered = false;
    controller->listen(window.get(), [&](const HomeState& state) {
        bannersFailed =
            bannersFailed || (sectionOf(state) == HomeStateStatus::banner && state.is<home_state::onError>());
        // The suggestions count only once the banners have failed. This guarantees the order the
        // test needs: at the tick, the latest state belongs to another section, so the slider must
        // remember the failure itself.
        suggestionsAnswered =
            suggestionsAnswered || (bannersFailed && sectionOf(state) == HomeStateStatus::suggestedPackages &&
                                    !state.is<home_state::loading>());
    });
    ASSERT_TRUE(eventually([&] { return bannersFailed && suggestionsAnswered; }));
    QCoreApplication::processEvents();
    auto* retry = slider().findChild<QWidget*>(QStringLiteral("bannerRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    tick();
    EXPECT_FALSE(slider().isAdvancing()) << "a failure leaves nothing to advance";

    // The tick above stopped the timer, so this checks a restart: the new banners must set it
    // going again, and the next tick must move from page 0 to 1.
    page->refresh();
    ASSERT_TRUE(eventually([&] { return !page->isRefreshing(); }));
    ASSERT_TRUE(eventually([&] { return slider().dotCount() == 3; }));
    EXPECT_TRUE(slider().isAdvancing());
    tick();
    EXPECT_EQ(slider().pager()->currentPage(), 1);
}

TEST_F(DashboardTest, AnOfflineRefreshEndsAfterEverySectionFailedWithRetryButtons)
{
    // The connection has to be gone before `wire()`, because the module is built over the gate as
    // it is at that moment.
    goOffline();
    wire();
    showDashboard();
    page->refresh();
    EXPECT_TRUE(page->isRefreshing());
    ASSERT_TRUE(eventually([&] { return !page->isRefreshing(); }));
    // The first show's own load may still be failing after the refresh's: wait for its retry too.
    for (const char* name : {"bannerRetry", "suggestedRetry"}) {
        // Several widgets may carry the same name while a section is being rebuilt, so one visible
        // retry button is enough.
        EXPECT_TRUE(eventually([&] {
            const auto found = page->findChildren<QWidget*>(QString::fromLatin1(name));
            return std::any_of(found.cbegin(), found.cend(), [](const QWidget* retry) { return retry->isVisible(); });
        })) << name;
    }
    EXPECT_EQ(server.requests().size(), 0) << "nothing is sent while offline";
}

TEST_F(DashboardTest, ARefreshEndsOnlyWhenItsOwnLoadsHaveAnswered)
{
    // The silent load answers soon; the refresh's own suggestions wait until released.
    server.answer(kBannersPath, applicationBannersAnswer(2));
    // The three answers go to three loads in the order of their requests: the page's first load,
    // the silent one sent below, and the refresh. The last stalls until it is released, which
    // holds the refresh open.
    server.answerSequence(kSuggestedPath,
                          {suggestedAnswer(2), suggestedAnswer(2).after(200ms), ScriptedAnswer::stalled()});
    showDashboard();
    ASSERT_TRUE(eventually([&] { return suggestedRows().size() == 2; }));
    controller->add(home_event::getSuggestedPackages{false});
    // The silent request must have reached the server before the refresh starts. If the two
    // swapped places, the refresh would get the 200 ms answer and the silent load the stalled one.
    ASSERT_TRUE(server.waitForRequests(kSuggestedPath, 2));
    page->refresh();
    ASSERT_TRUE(server.waitForRequests(kSuggestedPath, 3));
    ASSERT_TRUE(server.waitForRequests(kBannersPath, 2));
    // The silent answer and the banners have come; only the refresh's own suggestions wait.
    ASSERT_TRUE(eventually([&] { return runningReplies(*locator.get<ApiClient>()) == 1; }));
    // The page gets to handle everything that has already arrived. Without this the next check
    // could pass merely because the other answers had not been delivered yet.
    runPostedEvents();
    EXPECT_TRUE(page->isRefreshing()) << "the silent answer and the banners do not end it";
    server.releaseStalls();
    EXPECT_TRUE(eventually([&] { return !page->isRefreshing(); }));
}

TEST_F(DashboardTest, TheRefreshStartsFromF5AndFromADragDownAtTheTop)
{
    server.answer(kBannersPath, applicationBannersAnswer(1));
    server.answer(kSuggestedPath, suggestedAnswer(1));
    showDashboard();
    ASSERT_TRUE(server.waitForRequests(kSuggestedPath, 1));
    ASSERT_TRUE(eventually([&] { return !suggestedRows().isEmpty(); }));

    QTest::keyClick(page, Qt::Key_F5);
    EXPECT_TRUE(server.waitForRequests(kSuggestedPath, 2)) << "F5";
    // The first refresh must be over before the drag begins, so that the third request can be put
    // down to the drag alone.
    ASSERT_TRUE(eventually([&] { return !page->isRefreshing(); }));

    QWidget* content = page->scrollArea()->widget();
    // The points are relative to the scrolled content, which is still at its top. The pointer
    // moves straight down by 120 pixels, from y 20 to y 140.
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseMove(content, QPoint(200, 140));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(200, 140));
    // Requests are counted from the start of the test: one for the first show, one for F5 and one
    // for the drag.
    EXPECT_TRUE(server.waitForRequests(kSuggestedPath, 3)) << "a drag down";
}

TEST_F(DashboardTest, SuggestedPackagesShowTheirPathAndTomanAndASilentReloadKeepsThem)
{
    // The second answer stalls, so the silent reload stays in its loading state while the rows are
    // counted.
    server.answerSequence(kSuggestedPath, {suggestedAnswer(3), ScriptedAnswer::stalled()});
    server.answer(kBannersPath, applicationBannersAnswer(0));
    showDashboard();
    ASSERT_TRUE(eventually([&] { return suggestedRows().size() == 3; }));
    PackageListItem* first = suggestedRows().first();
    EXPECT_EQ(first->accessibleName(), QStringLiteral("ریاضی>هندسه>بسته 501"));
    QStringList texts;
    for (const QLabel* label : first->findChildren<QLabel*>())
        texts << label->text();
    // The texts of all labels are joined because the test does not depend on which label holds the
    // price.
    EXPECT_TRUE(texts.join(' ').contains(packagePriceText(12500))) << qPrintable(texts.join(" | "));

    controller->add(home_event::getSuggestedPackages{false});
    ASSERT_TRUE(server.waitForRequests(kSuggestedPath, 2));
    runPostedEvents(); // the reload's loading state reaches the page
    EXPECT_EQ(suggestedRows().size(), 3) << "a silent reload keeps the list on screen";
    server.releaseStalls();
}

TEST_F(DashboardTest, ABannerOpensOnlyItsWebLink)
{
    // This launcher records the links it is asked to open, and the last check compares that
    // record.
    InstalledUrlLauncher launcher;
    server.answer(kBannersPath,
                  bannersAnswer({banner(1, "Application", "https://127.0.0.1/zendor/festival"),
                                 banner(2, "Application", "file:///etc/passwd"), banner(3, "Application")}));
    server.answer(kSuggestedPath, suggestedAnswer(0));
    showDashboard();
    ASSERT_TRUE(eventually([&] { return slider().dotCount() == 3; }));
    for (int index = 0; index < 3; ++index) {
        slider().pager()->jumpToPage(index);
        QCoreApplication::processEvents();
        // The page widget is fetched after the jump and the event run, since a page that is not
        // live has no widget to click.
        QWidget* shown = slider().pager()->livePage(index);
        ASSERT_NE(shown, nullptr) << index;
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
        QCoreApplication::processEvents();
    }
    // Comparing the whole list checks two things at once: the web link was opened exactly once,
    // and the clicks on the `file:` banner and on the one without a link opened nothing.
    EXPECT_EQ(launcher.launcher->opened, QStringList{QStringLiteral("https://127.0.0.1/zendor/festival")});
}

// Five subscriptions test the limit of three, two test a count below it, and none tests that the
// strip stays hidden. Each case has its own controller and page.
TEST_F(DashboardTest, TheStripShowsAtMostThreeSubscriptionsAndStaysHiddenWithoutAny)
{
    server.answer(kBannersPath, applicationBannersAnswer(0));
    server.answer(kSuggestedPath, suggestedAnswer(0));
    const struct {
        int subscriptions;
        int rows;
    } cases[] = {{5, 3}, {2, 2}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subscriptions);
        server.answer(kSubscriptionsPath, subscriptionsAnswer(c.subscriptions));
        wire();
        showDashboard();
        QObject listening;
        bool answered = false;
        controller->listen(&listening, [&answered](const HomeState& state) {
            answered =
                answered || (sectionOf(state) == HomeStateStatus::mySubscriptions && !state.is<home_state::loading>());
        });
        ASSERT_TRUE(server.waitForRequests(kSubscriptionsPath, 1));
        // The strip is examined only after its section has left loading. In the case without
        // subscriptions, a strip that is hidden because no answer has come yet would otherwise
        // look like a pass.
        ASSERT_TRUE(eventually([&] { return answered; }));
        QWidget* strip = page->subscriptionsStrip();
        EXPECT_EQ(strip->isVisible(), c.rows > 0);
        EXPECT_EQ(strip->findChildren<MySubscriptionItem*>().size(), c.rows);
        if (c.rows > 0) {
            auto* seeAll = strip->findChild<QPushButton*>(QStringLiteral("subscriptionsSeeAll"));
            ASSERT_NE(seeAll, nullptr);
            EXPECT_EQ(seeAll->text(), QStringLiteral("مشاهده همه"));
            EXPECT_EQ(strip->findChildren<MySubscriptionItem*>().first()->titleLabel()->text(), QString())
                << "a subscription without a pack name shows an empty title";
        }
        EXPECT_EQ(server.requests(kSubscriptionsPath).last().query.queryItemValue(QStringLiteral("page")),
                  QStringLiteral("1"));
        // The page goes before the next case, which would otherwise place its own beside it in the
        // same window.
        delete page;
        page = nullptr;
    }
}

// The folder comes from a macro that must be a string literal, since it is joined to "/" at
// compile time. A file that cannot be opened gives empty bytes and no error here.
QByteArray mediaFile(const char* name)
{
    QFile file(QStringLiteral(ZENDOR_DEVSERVER_MEDIA "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(DashboardTest, ScreensOfTheDashboard)
{
    // The picture links must be absolute, and the server's host and port are known only at run
    // time.
    const std::string origin = "https://" + server.hostAndPort().toStdString();
    std::vector<Json> banners;
    for (int id = 1; id <= 4; ++id) {
        const std::string file = "banner" + std::to_string(id) + ".png";
        server.answer(QString::fromStdString("/media/" + file), ScriptedAnswer::json(200, mediaFile(file.c_str())));
        banners.push_back(banner(id, "Application", std::nullopt, origin + "/media/" + file));
    }
    server.answer(kBannersPath, bannersAnswer(banners));
    server.answer(kSuggestedPath, suggestedAnswer(4));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme is set before the page is created, so the page is built under the colours it
        // is drawn with.
        AppThemeProvider::instance().setMode(mode);
        wire();
        showDashboard();
        ASSERT_TRUE(eventually([&] { return suggestedRows().size() == 4 && slider().dotCount() == 4; }));
        ASSERT_TRUE(eventually([&] {
            const QList<AppImage*> pictures = slider().findChildren<AppImage*>();
            // The check for an empty list is needed because `std::all_of` is true for no elements,
            // which would let the picture be drawn before any image exists.
            return !pictures.isEmpty() && std::all_of(pictures.cbegin(), pictures.cend(), [](const AppImage* picture) {
                return picture->phase() == AppImage::Phase::loaded;
            });
        })) << "the banner pictures load";
        renderToPng(*window, QStringLiteral("dashboard_%1").arg(mode == ThemeMode::light ? "light" : "dark"));
        delete page;
        page = nullptr;
    }
    // The theme provider is shared by the whole process, so the light theme is put back for the
    // tests that follow.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

} // namespace
} // namespace zendor::test
