// The main shell through the application's own composition root and route table: the
// bottom bar's rebuild rules, the first-run tour, the unfinished-exam start check, the
// profile refresh against the development backend and the messages of an offline start.
#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/app/register_dependencies.h"
#include "core/base/app_settings.h"
#include "core/base/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/page_view.h"
#include "core/widget/primary_button.h"
#include "core/widget/route_scope.h"
#include "core/widget/showcase_overlay.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "core/widget/toast_overlay.h"
#include "features/home/presentation/dashboard_page.h"
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "features/offline_exam/presentation/offline_exam_result_list_page.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/presentation/display_name_sheet.h"
#include "features/online_exam/presentation/exam_list_widgets.h"
#include "features/online_exam/presentation/my_online_exam_list_controller.h"
#include "features/online_exam/presentation/my_online_exam_list_page.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/profile/api/data/user_details.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/review/presentation/review_controller.h"
#include "features/shell/api/routes.h"
#include "features/shell/presentation/main_app_bar.h"
#include "features/shell/presentation/main_bottom_bar.h"
#include "features/shell/presentation/main_page.h"
#include "features/shell/presentation/pill_tab_bar.h"
#include "features/shell/presentation/section_tabs_page.h"
#include "features/shell/presentation/side_menu.h"
#include "features/store/subscriptions/presentation/my_subscription_page.h"
#include "features/store/subscriptions/presentation/subscription_controller.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/dev_backend.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/installed_test_settings.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/loopback_listeners.h"
#include "tests/test_support/network_idle.h"
#include "tests/test_support/render_to_png.h"
#include "tests/widget/widget_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zendor::test {
using namespace zendor::shell;
using home::DashboardPage;
using home::HomeController;
using offline_exam::OfflineExamController;
using offline_exam::OfflineExamResultListPage;
using online_exam::OnlineExamAnswers;
using online_exam::PendingOnlineExamAnswers;
using online_exam::setOnlineExamPageOpen;
using profile::getUserDetails;
using store::MySubscriptionPage;
using store::SubscriptionController;
using store::SubscriptionStateStatus;
namespace {

using shell::MainPage;

// Builds the whole application for each test on settings of its own and opens the shell in the
// fixture's window. SetUp installs the settings, then configures the dependencies; TearDown takes
// it apart in the opposite direction, once the network has gone quiet.
class MainPageTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // Isolation comes first and the suite's own changes second, so a derived suite can still
        // override what isolate wrote. The assertion wrapper stops SetUp here if a fatal failure
        // occurred inside the call.
        ASSERT_NO_FATAL_FAILURE(installTestSettings(QDir(dir.path()), [this](nlohmann::ordered_json& settings) {
            isolate(settings);
            adjustSettings(settings);
        }));
        // The settings are loaded and installed before the dependencies are configured, so that
        // what is created there finds this test's folder and backend.
        AppSettings::install(AppSettings::load(AppSettings::defaultPath()));
        awaitTask(configureDependencies(locator()));
        preferences = locator().get<AppPreferences>();
    }
    void TearDown() override
    {
        // This flag is set through a free function and would otherwise carry over from a test that
        // opened an exam page.
        setOnlineExamPageOpen(false);
        // What the shell asked for has its answer before the next test starts.
        if (locator().isRegistered<ConnectionChecker>() && locator().isRegistered<ApiClient>()) {
            // Both services are looked up only when registered, because TearDown also runs after a
            // SetUp that stopped before the locator was filled.
            const auto checker = locator().get<ConnectionChecker>();
            const auto client = locator().get<ApiClient>();
            EXPECT_TRUE(eventually([&] { return networkIdle(*checker, *client); }, std::chrono::seconds(30)));
        }
        // The pages go before the services they were built from. Deleting is also right when no
        // shell was opened, since the pointer is then null.
        delete navigator_;
        // Objects passed to deleteLater are destroyed here, while the locator still has its
        // services; processing events alone does not promise this outside an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        preferences.reset();
        locator().clear();
        uninstallTestSettings();
    }

    // The question database and the stored tokens are this test's own.
    void isolate(nlohmann::ordered_json& settings) const
    {
        QDir(dir.path()).mkpath(QStringLiteral("Documents"));
        settings["storage"]["documentsFolder"] = dir.filePath(QStringLiteral("Documents")).toStdString();
        // The temporary folder has a unique name, so the credential service named after it is
        // unique too, and parallel or repeated runs do not read each other's entries.
        settings["storage"]["credentialService"] = "ZendorTest-" + QFileInfo(dir.path()).fileName().toStdString();
    }
    // Where a suite's backend lies.
    virtual void adjustSettings(nlohmann::ordered_json&) {}

    static ServiceLocator& locator() { return ServiceLocator::instance(); }

    // Opens "/homePage" as sign-in does, and lets the deferred start work run.
    MainPage& openShell()
    {
        navigator_ = new AppNavigator([this](const RouteSettings& s) { return router.generate(s); }, &window());
        // Without transitions a pushed or closed page is in its final place once the posted events
        // have run, so the tests need no waiting for animations.
        navigator_->setTransitionsEnabled(false);
        navigator_->setGeometry(window().rect());
        navigator_->show();
        navigator_->pushNamed(routes::home);
        settle();
        auto* page = qobject_cast<MainPage*>(navigator_->currentContent());
        // A failure here is recorded but does not end the function, because a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_NE(page, nullptr);
        return *page;
    }

    static void settle() { runPostedEvents(); }

    // Null when nothing is on top and also when the topmost overlay is something other than the
    // tour.
    ShowcaseOverlay* shownTour() { return qobject_cast<ShowcaseOverlay*>(OverlayHost::of(&window()).top()); }

    // Null when the tour has no card or the card lacks that button, which lets a test state that a
    // button is absent.
    static QPushButton* cardButton(ShowcaseOverlay& tour, const char* name)
    {
        return tour.card() ? tour.card()->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }

    void keepAnswersOf(qint64 examId, const QDateTime& end)
    {
        // Saved through the class that the assertions later read with. The ISO text carries whole
        // seconds, and a UTC time keeps its zone mark, so the end time does not shift with the
        // local zone.
        PendingOnlineExamAnswers(*preferences)
            .save({.examId = examId, .endTime = end.toString(Qt::ISODate), .answers = OnlineExamAnswers{{5, 2}}});
    }

    QTemporaryDir dir;
    RouteTable table = appRouteTable();
    // Members are initialised in the order they are declared, so the table has to stand above the
    // router that takes its rows.
    AppRouter router{table.rows(), locator(), PageWrapper{}};
    // The window is the parent, but tests that open several shells delete the navigator
    // themselves. They must set this to null afterwards, or TearDown would delete it a second
    // time.
    AppNavigator* navigator_ = nullptr;
    std::shared_ptr<AppPreferences> preferences;
};

TEST_F(MainPageTest, ATapBuildsTheSectionAnewButNeverTheHome)
{
    // Turns the first-run tour off, since it would otherwise lie over the shell from the first
    // build.
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    // Tabs 1 and 3 are tapped twice in a row to show that a tap on the current tab rebuilds it as
    // well, while two taps on tab 0 leave the home body as it was.
    const struct {
        int tab;
        bool rebuilt;
    } cases[] = {{1, true}, {1, true}, {2, true}, {3, true}, {3, true}, {0, false}, {0, false}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.tab);
        // The guarded pointer turns null when the body is destroyed. That proves the deletion, and
        // it keeps the comparison below right even if the new body is allocated at the old
        // address.
        const QPointer<QWidget> before = shell.body(step.tab);
        shell.bottomBar()->item(step.tab)->click();
        settle();
        EXPECT_EQ(shell.selectedTab(), step.tab);
        EXPECT_EQ(shell.bottomBar()->currentIndex(), step.tab);
        EXPECT_EQ(shell.body(step.tab) != before.data(), step.rebuilt);
        EXPECT_EQ(before.isNull(), step.rebuilt) << "a replaced body goes, with the controllers of its scope";
    }
}

// The section's controller, from the scope its bodies take theirs from.
template <class Holder>
std::shared_ptr<Holder> sectionHolder(QWidget* section)
{
    // Only a direct child counts: a scope further down belongs to a page inside the section and
    // would hold other controllers.
    RouteScope* scope = section ? section->findChild<RouteScope*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return scope ? scope->holder<Holder>() : nullptr;
}

TEST_F(MainPageTest, TheExamSectionsSecondTabsHoldTheUsersOnlineExamsAndTheSavedOfflineResults)
{
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    shell.bottomBar()->item(2)->click();
    settle();
    auto* exams = qobject_cast<shell::SectionTabsPage*>(shell.body(2));
    ASSERT_NE(exams, nullptr);
    // The second page is brought up through the page view itself, as a swipe would, because the
    // tab's content is looked at only after the jump.
    exams->pages()->jumpToPage(1);
    settle();
    auto* myExams = qobject_cast<online_exam::MyOnlineExamListPage*>(exams->body(1));
    ASSERT_NE(myExams, nullptr) << "the online tab holds the user's exams";
    EXPECT_TRUE(myExams->isEmbedded());

    shell.bottomBar()->item(3)->click();
    settle();
    auto* results = qobject_cast<shell::SectionTabsPage*>(shell.body(3));
    ASSERT_NE(results, nullptr);
    EXPECT_NE(qobject_cast<OfflineExamResultListPage*>(results->body(0)), nullptr)
        << "the first results tab holds the saved offline results";
}

TEST_F(MainPageTest, ARebuiltSectionTakesANewControllerAndClosesTheOld)
{
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    // These shared pointers keep the old controllers alive after their scopes are gone, so that
    // they can still be asked whether they were closed.
    const auto review = sectionHolder<question_bank::ReviewController>(shell.body(1));
    const auto exams = sectionHolder<OfflineExamController>(shell.body(2));
    ASSERT_TRUE(review && exams);
    // Both sections are rebuilt before events run once, so two replacements are pending at the
    // same time.
    shell.bottomBar()->item(1)->click();
    shell.bottomBar()->item(2)->click();
    settle();
    EXPECT_TRUE(review->isClosed());
    EXPECT_TRUE(exams->isClosed());
    EXPECT_NE(sectionHolder<question_bank::ReviewController>(shell.body(1)), review);
    // The new controller must be open; comparing pointers alone would not show that.
    EXPECT_FALSE(sectionHolder<question_bank::ReviewController>(shell.body(1))->isClosed());
}

TEST_F(MainPageTest, TheHomeSectionIsTheDashboardKeptWithItsControllerForTheShellsLife)
{
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    const QPointer<DashboardPage> dashboard = qobject_cast<DashboardPage*>(shell.body(0));
    ASSERT_FALSE(dashboard.isNull());
    const std::shared_ptr<HomeController> controller = dashboard->controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(dashboard->bannerSlider(), nullptr);
    // Leaves the home and returns to it twice, by way of two different sections, and ends on it.
    for (const int tab : {2, 0, 1, 0}) {
        shell.bottomBar()->item(tab)->click();
        settle();
    }
    EXPECT_EQ(shell.body(0), dashboard.data());
    EXPECT_EQ(dashboard->controller(), controller);
    EXPECT_FALSE(controller->isClosed());
}

TEST_F(MainPageTest, TheReviewSectionsSecondTabIsTheEmbeddedSubscriptionsList)
{
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    // No tab was tapped: the review section and its second tab are already built when the shell
    // opens.
    const auto* subscriptions = shell.body(1)->findChild<MySubscriptionPage*>();
    ASSERT_NE(subscriptions, nullptr);
    EXPECT_EQ(subscriptions->appBar(), nullptr) << "embedded: no app bar and no search";
    EXPECT_EQ(subscriptions->searchField(), nullptr);
}

TEST_F(MainPageTest, TheMenuButtonOpensTheSideMenuAndEscapeClosesIt)
{
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    shell.appBar()->menuButton()->click();
    settle();
    OverlayRoute* drawer = OverlayHost::of(&window()).top();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->objectName(), QStringLiteral("sideMenuDrawer"));
    QTest::keyClick(drawer, Qt::Key_Escape);
    settle();
    EXPECT_EQ(OverlayHost::of(&window()).top(), nullptr);
}

TEST_F(MainPageTest, TheTourStartsOnTheFirstBuildAtTheMenuButton)
{
    // The first-run flag is left alone here, so this also shows that fresh preferences count as a
    // first start.
    MainPage& shell = openShell();
    ShowcaseOverlay* tour = shownTour();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->currentStep(), 0);
    EXPECT_EQ(cardButton(*tour, "showcasePrevious"), nullptr) << "no previous on the first step";
    const QRectF circle = tour->clearCircle();
    // The button's centre is mapped to the window, the area the tour lies over, so that it can be
    // compared with the circle.
    const QPoint menuCentre =
        shell.appBar()->menuButton()->mapTo(&window(), shell.appBar()->menuButton()->rect().center());
    EXPECT_TRUE(circle.contains(menuCentre));
    // The padding applies on both sides of the target, so the diameter is at least twice its value
    // whatever the size of the button.
    EXPECT_GE(circle.width(), 2 * ShowcaseOverlay::kTargetPadding);
}

// However the tour is left, at whichever step, it is done: the flag is cleared, so no tab
// change and no later start plays it again.
TEST_F(MainPageTest, EveryWayOutOfTheTourEndsItForGood)
{
    // Skip and Escape can be used at any step, finishing only at the last one, which is what
    // walksEveryStep says.
    const struct {
        const char* name;
        std::function<void(ShowcaseOverlay&)> leave;
        bool walksEveryStep;
    } waysOut[] = {
        {"skip", [](ShowcaseOverlay& tour) { cardButton(tour, "showcaseSkip")->click(); }, false},
        {"escape", [](ShowcaseOverlay& tour) { QTest::keyClick(&tour, Qt::Key_Escape); }, false},
        {"finish",
         [](ShowcaseOverlay& tour) {
             // On the last step the next button turns into the finishing one: same object name,
             // different text, with the previous button still beside it.
             QPushButton* last = cardButton(tour, "showcaseNext");
             EXPECT_EQ(last->text(), QStringLiteral("متوجه شدم"));
             ASSERT_NE(cardButton(tour, "showcasePrevious"), nullptr);
             last->click();
         },
         true},
    };
    for (const auto& way : waysOut) {
        // Steps count from 0 to 4. Skip and Escape are tried at all five, while finish starts at 4
        // and runs once, which makes 11 rounds in all.
        for (int leaveAt = way.walksEveryStep ? 4 : 0; leaveAt <= 4; ++leaveAt) {
            SCOPED_TRACE(std::string(way.name) + " at step " + std::to_string(leaveAt));
            // The previous round cleared the flag, so it has to be set again before the next shell
            // opens.
            preferences->setFirstTimeInApp(true);
            MainPage& shell = openShell();
            QPointer<ShowcaseOverlay> tour = shownTour();
            ASSERT_NE(tour, nullptr);
            // Presses next leaveAt times; with 0 the loop does nothing and the tour is left at its
            // first step.
            for (int step = 0; step < leaveAt; ++step) {
                cardButton(*tour, "showcaseNext")->click();
                EXPECT_EQ(tour->currentStep(), step + 1);
            }
            way.leave(*tour);
            settle();
            EXPECT_TRUE(tour.isNull());
            EXPECT_FALSE(preferences->firstTimeInApp());

            // A section change builds a new body, and that build must not start the tour again.
            shell.bottomBar()->item(2)->click();
            settle();
            EXPECT_EQ(shownTour(), nullptr) << "a tab change plays nothing";
            // Each round needs a shell of its own; the pointer is cleared because openShell
            // assigns a new one and TearDown deletes what is left.
            delete navigator_;
            navigator_ = nullptr;
            settle();
        }
    }
}

// A tour closed for the user, as a page change closes every overlay, was not left by the user:
// it plays again.
TEST_F(MainPageTest, ATourClosedForAPageChangeIsNotMarkedSeen)
{
    openShell();
    QPointer<ShowcaseOverlay> tour = shownTour();
    ASSERT_NE(tour, nullptr);
    // Pops the tour off the overlay host with no button or key involved, so it closes without the
    // user having left it.
    EXPECT_TRUE(OverlayHost::of(&window()).popTop());
    settle();
    EXPECT_TRUE(tour.isNull());
    EXPECT_TRUE(preferences->firstTimeInApp());
}

TEST_F(MainPageTest, PreviousStepsBackAndStepFourMovesItsCard)
{
    openShell();
    ShowcaseOverlay* tour = shownTour();
    ASSERT_NE(tour, nullptr);
    cardButton(*tour, "showcaseNext")->click();
    cardButton(*tour, "showcasePrevious")->click();
    EXPECT_EQ(tour->currentStep(), 0);
    // Back at step 0, three presses lead to index 3, the fourth step.
    for (int step = 0; step < 3; ++step)
        cardButton(*tour, "showcaseNext")->click();
    ASSERT_EQ(tour->currentStep(), 3);
    const QRect card = tour->card()->geometry();
    EXPECT_LT(card.left(), 10) << "the exams step is shifted left by a fifteenth of the width";
    EXPECT_LE(card.bottom(), tour->clearCircle().top()) << "the tab steps show their card above the target";
}

TEST_F(MainPageTest, ABuildWhileTheTourShowsStartsNoSecondOne)
{
    MainPage& shell = openShell();
    ShowcaseOverlay* tour = shownTour();
    ASSERT_NE(tour, nullptr);
    cardButton(*tour, "showcaseNext")->click();
    // The tabs are changed through the shell and not by tapping the bar, because each change
    // builds a section while the tour stays on top.
    shell.selectTab(1);
    shell.selectTab(3);
    settle();
    // One route on the host rules out a second tour beneath or above the first; the pointer and
    // the step show that the first was not restarted.
    EXPECT_EQ(OverlayHost::of(&window()).routeCount(), 1);
    EXPECT_EQ(shownTour(), tour);
    EXPECT_EQ(tour->currentStep(), 1);
}

TEST_F(MainPageTest, EnterPressesTheFocusedCardButton)
{
    openShell();
    ShowcaseOverlay* tour = shownTour();
    ASSERT_NE(tour, nullptr);
    window().activateWindow();
    // The key goes to the overlay and not to a button, so the step advances only if the tour
    // passes Enter on to the focused button of its card.
    QTest::keyClick(tour, Qt::Key_Return);
    EXPECT_EQ(tour->currentStep(), 1);
}

// One start of the shell. An empty secondsToEnd means that no answers were kept, a negative value
// that the exam has already ended; offered is whether a dialog must appear.
struct UnfinishedCase {
    const char* name;
    std::optional<int> secondsToEnd;
    bool examPageOpen;
    bool offered;

    // GoogleTest finds this by name and prints the case's name in place of the raw bytes of the
    // struct.
    friend void PrintTo(const UnfinishedCase& given, std::ostream* out) { *out << given.name; }
};

class UnfinishedExamCheckTest : public MainPageTest, public ::testing::WithParamInterface<UnfinishedCase> {};

TEST_P(UnfinishedExamCheckTest, TheDialogIsOfferedOnlyForARunningExamWhileNoExamPageIsOpen)
{
    const UnfinishedCase& given = GetParam();
    preferences->setFirstTimeInApp(false);
    // The answers and the flag are put in place before the shell opens, because the check runs as
    // part of its start.
    if (given.secondsToEnd)
        keepAnswersOf(7, QDateTime::currentDateTimeUtc().addSecs(*given.secondsToEnd));
    setOnlineExamPageOpen(given.examPageOpen);
    // Capturing begins before the shell opens, so a request logged during the start is included.
    const LogCapture log;
    openShell();
    OverlayRoute* top = OverlayHost::of(&window()).top();
    EXPECT_EQ(top != nullptr, given.offered);
    // For 3600 seconds this is false and the answers must remain; for -172800, two days ago, it is
    // true and they must be gone. Whether the exam page is open makes no difference to that.
    const bool ended = given.secondsToEnd && *given.secondsToEnd < 0;
    if (given.secondsToEnd) {
        EXPECT_EQ(PendingOnlineExamAnswers(*preferences).get().has_value(), !ended)
            << "an ended exam's answers are deleted, a running one's kept";
    }
    EXPECT_FALSE(log.contains(QStringLiteral("exam/take-exam"))) << "kept answers are never sent by the shell";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfinishedExamCheckTest,
    ::testing::Values(UnfinishedCase{"running", 3600, false, true},
                      UnfinishedCase{"runningWhileTheExamPageIsOpen", 3600, true, false},
                      // Ended too long ago for a wrong device clock to explain: an hour past could still be running.
                      UnfinishedCase{"endedTwoDaysAgo", -2 * 86400, false, false},
                      UnfinishedCase{"nothingKept", std::nullopt, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// A question bank found unreadable when the signed-in shell first opens it (the review tab
// loads in the background) is told over the shell once, naming the downloaded packages; the
// file is kept beside the fresh one, and the other sections say nothing more.
TEST_F(MainPageTest, AnUnreadableQuestionBankIsToldOverTheShellOnce)
{
    preferences->setFirstTimeInApp(false);
    // Login and account are set before the shell opens, so that the folder prepared here is the
    // one the shell's question bank uses.
    preferences->setLoggedIn();
    const auto accounts = locator().get<AccountStorage>();
    accounts->signIn(QStringLiteral("09121234567"));
    const QString bank = accounts->preparedFolder(AccountStorage::Area::questionBank);
    ASSERT_FALSE(bank.isEmpty());
    {
        // Plain text under the database's file name, without the header SQLite expects. The
        // enclosing block closes the file before the shell opens it.
        QFile file(QDir(bank).filePath(QStringLiteral("db.sqlite")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database at all");
    }
    // Counts the visible labels with exactly this message, so a second notice shown beside the
    // first would give 2 and fail.
    const auto toldLabels = [this] {
        int count = 0;
        for (const QLabel* label : window().findChildren<QLabel*>())
            count += label->isVisible() && label->text() == question_bank::kDownloadedPackagesSetAsideMessage;
        return count;
    };

    MainPage& shell = openShell();
    ASSERT_TRUE(eventually([&] { return toldLabels() == 1; }));
    // The unreadable file is set aside under a name with a suffix; exactly one shows that it was
    // done once.
    EXPECT_EQ(QDir(bank).entryList({QStringLiteral("db.sqlite.broken-*")}, QDir::Files).size(), 1);
    // Tapping rebuilds sections 1 to 3, which gives each of them another chance to open the bank
    // and repeat the message.
    for (const int tab : {1, 2, 3, 0}) {
        shell.bottomBar()->item(tab)->click();
        settle();
    }
    EXPECT_EQ(toldLabels(), 1);
}

TEST_F(MainPageTest, ScreensOfTheShellAndTheTour)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // The theme is chosen before the shell is built, and each theme gets a fresh shell with
        // the tour switched on again.
        useTheme(mode);
        preferences->setFirstTimeInApp(true);
        MainPage& shell = openShell();
        ShowcaseOverlay* tour = shownTour();
        ASSERT_NE(tour, nullptr);
        for (int step = 0; step < 5; ++step) {
            settle();
            const QImage screen = renderToPng(window(), QStringLiteral("shell_tour_%1_%2").arg(step + 1).arg(theme));
            // Outside the circle the screen is dimmed to near black.
            const QColor corner = screen.pixelColor(screen.width() - 3, screen.height() / 2);
            // The sample lies three pixels from the right edge at half the height. Lightness runs
            // from 0 to 255, so below 60 is clearly dark in the light theme too.
            EXPECT_LT(corner.lightness(), 60) << step;
            // There are four moves between five steps; on the last step the button would finish
            // the tour, which is left by skip below.
            if (step < 4)
                cardButton(*tour, "showcaseNext")->click();
        }
        cardButton(*tour, "showcaseSkip")->click();
        for (int tab = 0; tab < MainPage::kTabCount; ++tab) {
            shell.bottomBar()->item(tab)->click();
            settle();
            renderToPng(window(), QStringLiteral("shell_tab%1_%2").arg(tab).arg(theme));
        }
        delete navigator_;
        navigator_ = nullptr;
        settle();
    }
}

// What floats over the window now: the snack bar's text and the toasts' texts.
QStringList floatingMessages(QWidget& window)
{
    QStringList shown;
    if (const QString bar = SnackBarHost::of(&window).currentMessage(); !bar.isEmpty())
        shown << bar;
    // A toast that has been removed can still be a child of the window until it is destroyed, so
    // only those not yet removed count.
    for (const ToastOverlay* toast : window.findChildren<ToastOverlay*>())
        if (!toast->isRemoved())
            shown << toast->message();
    return shown;
}

// An offline start: every probe of the connection gate and the API is refused at once.
class OfflineStartTest : public MainPageTest {
protected:
    void adjustSettings(nlohmann::ordered_json& settings) override
    {
        // The port is held on 127.0.0.2; on 127.0.0.3 nothing listens.
        const std::string host = "127.0.0.3:" + std::to_string(held.port());
        settings["api"]["host"] = host;
        settings["connectivity"]["probeAddresses"] = nlohmann::ordered_json::array({"127.0.0.3"});
        settings["connectivity"]["probePort"] = held.port();
        settings["connectivity"]["reachabilitySite"] = "https://" + host + "/";
    }

    // The start's lists have failed; the review section's subscriptions among them.
    void waitForTheFailedStart(MainPage& shell)
    {
        // Takes the subscriptions controller as the marker of the failed start: it belongs to a
        // section that is not on screen, and its status says plainly when the request has failed.
        const auto subscriptions = sectionHolder<SubscriptionController>(shell.body(1));
        ASSERT_NE(subscriptions, nullptr);
        ASSERT_TRUE(eventually([&] { return subscriptions->state().status == SubscriptionStateStatus::failed; }));
        settle();
    }

    // As a member it is bound when the test object is constructed, before SetUp calls
    // adjustSettings, which already needs the port number.
    LoopbackListener held = LoopbackListener::accepting(QHostAddress(QStringLiteral("127.0.0.2")));
};

TEST_F(OfflineStartTest, NothingShowsOverTheTourAndWhatWasAskedIsLogged)
{
    // Declared before the shell opens, so that messages from the start are captured along with the
    // two sent below.
    LogCapture log;
    MainPage& shell = openShell();
    QPointer<ShowcaseOverlay> tour = shownTour();
    ASSERT_NE(tour, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitForTheFailedStart(shell));
    EXPECT_EQ(floatingMessages(window()), QStringList()) << "the hidden subscriptions list says nothing offline";

    const auto appUtil = locator().get<AppUtil>();
    // The widget passed in says who is speaking: first a section that is not selected, then the
    // home, which is selected but lies under the tour.
    appUtil->showSnackBar(shell.body(1), QStringLiteral("از بخش پنهان"));
    appUtil->showToast(shell.body(0), QStringLiteral("از خانه زیر راهنما"));
    EXPECT_EQ(floatingMessages(window()), QStringList());
    EXPECT_TRUE(log.contains(QStringLiteral("از بخش پنهان"))) << log.joined().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("از خانه زیر راهنما"))) << log.joined().toStdString();

    cardButton(*tour, "showcaseSkip")->click();
    settle();
    ASSERT_TRUE(tour.isNull());
    // The same home section may speak now; the only thing that changed is that the tour is gone.
    appUtil->showSnackBar(shell.body(0), QStringLiteral("از خانه"));
    EXPECT_EQ(floatingMessages(window()), QStringList{QStringLiteral("از خانه")}) << "the tour is over";
}

TEST_F(OfflineStartTest, OnlyThePageOnScreenSpeaksAndAPageClosingItselfStillDoes)
{
    preferences->setFirstTimeInApp(false);
    LogCapture log;
    MainPage& shell = openShell();
    ASSERT_NO_FATAL_FAILURE(waitForTheFailedStart(shell));
    EXPECT_EQ(floatingMessages(window()), QStringList()) << "nothing over the dashboard";

    const auto appUtil = locator().get<AppUtil>();
    appUtil->showSnackBar(shell.body(1), QStringLiteral("از بخش پنهان"));
    EXPECT_EQ(floatingMessages(window()), QStringList());
    EXPECT_TRUE(log.contains(QStringLiteral("از بخش پنهان"))) << log.joined().toStdString();
    appUtil->showToast(shell.body(0), QStringLiteral("از خانه"));
    // The comparison is with the whole list, so it also shows that the hidden section's snack bar
    // was not merely delayed.
    EXPECT_EQ(floatingMessages(window()), QStringList{QStringLiteral("از خانه")});

    // A page over the shell: the shell is covered, the page on top still speaks as it closes.
    navigator_->pushNamed(QStringLiteral("/settingsPage"));
    settle();
    QWidget* top = navigator_->currentContent();
    ASSERT_NE(top, &shell);
    // The home is still the selected tab, but another page covers the shell, so its message goes
    // to the log only.
    appUtil->showSnackBar(shell.body(0), QStringLiteral("از خانه پوشیده"));
    EXPECT_TRUE(log.contains(QStringLiteral("از خانه پوشیده")));
    // The message is sent while the page is still on top, and the page closes right after. In the
    // other order the speaker would no longer be on screen.
    appUtil->showSnackBar(top, QStringLiteral("ذخیره شد"));
    navigator_->closePage(top, true);
    settle();
    EXPECT_EQ(navigator_->currentContent(), &shell);
    // The snack bar belongs to the window and not to the page, so the text is still there when the
    // shell is uncovered.
    EXPECT_EQ(SnackBarHost::of(&window()).currentMessage(), QStringLiteral("ذخیره شد"))
        << "its text stays over the page below";
    EXPECT_FALSE(floatingMessages(window()).contains(QStringLiteral("از خانه پوشیده")));
}

// The seeded user of the development backend, whose profile has names and a photo, signed in
// before the shell opens, as sign-in leaves it.
class BackendStartTest : public MainPageTest {
protected:
    void SetUp() override
    {
        // Created before the base set-up, which calls adjustSettings and so already needs the
        // backend's address.
        backend = std::make_unique<DevBackend>(shippedSeed());
        MainPageTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so it is checked
        // here before preferences, which may still be null, is used.
        if (HasFatalFailure())
            return;
        const auto [access, refresh] = backend->signIn();
        // The tokens and the login flag are written before a shell is opened, so the start runs as
        // that of a signed-in user.
        preferences->setAccessToken(QString::fromStdString(access));
        preferences->setRefreshToken(QString::fromStdString(refresh));
        preferences->setLoggedIn();
        preferences->setFirstTimeInApp(false);
    }

    void adjustSettings(nlohmann::ordered_json& settings) override { backend->pointSettingsAt(settings); }

    // Opens the shell and lets the start's requests answer.
    MainPage& startShell()
    {
        MainPage& shell = openShell();
        const auto checker = locator().get<ConnectionChecker>();
        const auto client = locator().get<ApiClient>();
        // An idle network alone would also be true before the first request goes out; the stored
        // wallet shows that the start has really asked and been answered.
        EXPECT_TRUE(eventually([&] {
            return preferences->getString(QStringLiteral("walletInfo")).has_value() && networkIdle(*checker, *client);
        })) << "the start's wallet refresh answers";
        // The profile refresh starts beside it; give it its answer too.
        EXPECT_TRUE(eventually([&] { return getUserDetails(*preferences).has_value(); }, std::chrono::seconds(5)))
            << "the start stores the profile";
        settle();
        return shell;
    }

    // Lives until the test object is destroyed, which is after TearDown has waited for the
    // outstanding requests, so they still have a server to answer them.
    std::unique_ptr<DevBackend> backend;
};

TEST_F(BackendStartTest, TheSideMenuShowsTheNameAndPictureTheServerHas)
{
    MainPage& shell = startShell();
    shell.appBar()->menuButton()->click();
    settle();
    // The cast covers both cases: it gives null when nothing opened and when the overlay on top is
    // not the side menu.
    auto* drawer = qobject_cast<SideMenuDrawer*>(OverlayHost::of(&window()).top());
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->menu()->namePill()->text(), QStringLiteral("سارا رضایی"));
    EXPECT_NE(drawer->menu()->cover(), nullptr) << "the profile's photo covers the header";
}

// The exams section's online tab, as a tap on the bottom bar and a swipe bring it.
online_exam::MyOnlineExamListPage* openOnlineExams(MainPage& shell)
{
    shell.bottomBar()->item(2)->click();
    runPostedEvents();
    auto* exams = qobject_cast<shell::SectionTabsPage*>(shell.body(2));
    // Returns null instead of asserting, since a fatal assertion needs a function without a
    // result; the callers check the pointer.
    if (!exams)
        return nullptr;
    exams->pages()->jumpToPage(1);
    runPostedEvents();
    return qobject_cast<online_exam::MyOnlineExamListPage*>(exams->body(1));
}

TEST_F(BackendStartTest, TheExamsSectionAsksForNoProfile)
{
    MainPage& shell = startShell();
    online_exam::MyOnlineExamListPage* myExams = openOnlineExams(shell);
    ASSERT_NE(myExams, nullptr);
    ASSERT_NE(myExams->banner(), nullptr);
    // The banner itself is present, so what is tested is its note, which must be off both in its
    // state and on screen.
    EXPECT_FALSE(myExams->banner()->showsNote()) << "the server has the user's names";
    EXPECT_FALSE(myExams->banner()->note()->isVisible());
}

TEST_F(BackendStartTest, StartingAnOnlineExamAsksForNoDisplayName)
{
    MainPage& shell = startShell();
    online_exam::MyOnlineExamListPage* myExams = openOnlineExams(shell);
    ASSERT_NE(myExams, nullptr);
    // The controller comes from the scope directly under the section, the same one the embedded
    // list takes it from.
    const auto controller = sectionHolder<online_exam::MyOnlineExamListController>(shell.body(2));
    ASSERT_NE(controller, nullptr);
    // The seed's exam 802 opens in five minutes.
    const auto upcoming = [&]() -> online_exam::OnlineExam {
        // An entry can be null, so each item is tested before its id is read. A null result means
        // that the exam has not arrived yet.
        auto& paging = controller->pagingController();
        for (qsizetype i = 0; i < paging.itemCount(); ++i)
            if (paging.itemAt(i) && paging.itemAt(i)->id == 802)
                return paging.itemAt(i);
        return nullptr;
    };
    // The list loads from the backend after the tab is shown, so the exam is looked up repeatedly
    // until it is there.
    ASSERT_TRUE(eventually([&] { return upcoming() != nullptr; }));
    // Opened through the list page's own method, which shows the information sheet that is
    // searched for in the window below.
    myExams->openMyExam(upcoming());
    settle();
    auto* sheet = window().findChild<online_exam::OnlineExamInfoContent*>();
    ASSERT_NE(sheet, nullptr);
    sheet->startButton()->button()->click();
    settle();
    // The form may exist without being shown, so visibility is checked; with no form at all the
    // loop has nothing to fail on.
    for (const auto* form : window().findChildren<online_exam::DisplayNameForm*>())
        EXPECT_FALSE(form->isVisible()) << "the stored profile has the names";
    // The message shows that the click got as far as the exam's start time, so the absent name
    // form is not just the result of a click that did nothing.
    EXPECT_TRUE(floatingMessages(window()).contains(online_exam::OnlineExamInfoContent::kNotYetMessage))
        << "the exam itself answers: not yet";
}

// The section tabs are one choice among them for screen readers; the current one is checked.
TEST(SectionTabs, AreReportedAsRadioButtons)
{
    shell::PillTabBar bar({QStringLiteral("آنلاین"), QStringLiteral("آفلاین")}, 300);
    bar.setCurrentIndex(1);
    // Both tabs are asked: with index 1 current, tab 0 must report unchecked and tab 1 checked, so
    // exactly one of the two is marked.
    for (const int index : {0, 1}) {
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(bar.tab(index));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::RadioButton);
        EXPECT_EQ(tab->state().checked, index == 1);
    }
}

} // namespace
} // namespace zendor::test
