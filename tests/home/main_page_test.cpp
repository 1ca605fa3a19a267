// The main shell through the application's own composition root and route table: the
// bottom bar's rebuild rules, the first-run tour and the unfinished-exam start check.
#include "core/app/app_settings.h"
#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/app/navigation/route_scope.h"
#include "core/app/register_dependencies.h"
#include "core/app/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/page_view.h"
#include "core/widget/showcase_overlay.h"
#include "features/home/presentation/dashboard_page.h"
#include "features/home/presentation/main_app_bar.h"
#include "features/home/presentation/main_bottom_bar.h"
#include "features/home/presentation/main_page.h"
#include "features/home/presentation/section_tabs_page.h"
#include "features/home/routes.h"
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "features/offline_exam/presentation/offline_exam_result_list_page.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_page_flag.h"
#include "features/online_exam/presentation/my_online_exam_list_page.h"
#include "features/question_bank/review/presentation/review_controller.h"
#include "features/store/subscriptions/presentation/my_subscription_page.h"
#include "tests/support/await_task.h"
#include "tests/support/eventually.h"
#include "tests/support/installed_test_settings.h"
#include "tests/support/render_to_png.h"
#include "tests/widget/widget_fixture.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zendor::test {
namespace {

using home::MainPage;

// Every test runs the application's real registrations and routes, with settings and preferences
// of its own. `openShell()` pushes the home route and returns the page; tests set the first-time
// flag and any kept answers before that call, as the start checks run inside it.
class MainPageTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The settings must be installed before the next line loads them from the default path. A
        // failure here ends the set-up at once.
        ASSERT_NO_FATAL_FAILURE(installTestSettings(QDir(dir.path())));
        AppSettings::install(AppSettings::load(AppSettings::defaultPath()));
        // Registration is a task, so it is awaited. The preferences can be taken from the locator
        // only after it has finished.
        awaitTask(configureDependencies(locator()));
        preferences = locator().get<AppPreferences>();
    }
    // Users go before the things they use: first the navigator with its pages, then the fixture's
    // hold on the preferences, then the services, and last the settings. The exam-page flag is not
    // part of the fixture and would otherwise carry over into the next test.
    void TearDown() override
    {
        setOnlineExamPageOpen(false);
        delete navigator_;
        // Objects given to `deleteLater()` are destroyed only when this event is delivered, and no
        // event loop is running here. They must go while the services still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        preferences.reset();
        locator().clear();
        uninstallTestSettings();
    }

    // The one locator of the process, the same that the application code uses. This is why
    // `TearDown()` has to clear it.
    static ServiceLocator& locator() { return ServiceLocator::instance(); }

    // Opens "/homePage" as sign-in does, and lets the deferred start work run.
    MainPage& openShell()
    {
        navigator_ = new AppNavigator([this](const RouteSettings& s) { return router.generate(s); }, &window());
        // Without transitions the pushed page is in place as soon as the posted events have run,
        // so `currentContent()` is the shell itself.
        navigator_->setTransitionsEnabled(false);
        navigator_->setGeometry(window().rect());
        navigator_->show();
        navigator_->pushNamed(routes::home);
        settle();
        auto* page = qobject_cast<MainPage*>(navigator_->currentContent());
        // Only the non-fatal form can be used here: the fatal assertions return without a value,
        // which a function that returns a reference does not allow.
        EXPECT_NE(page, nullptr);
        return *page;
    }

    static void settle() { runPostedEvents(); }

    // Null when no overlay is open and also when the topmost one is something else, such as the
    // side menu or a dialog.
    ShowcaseOverlay* shownTour() { return qobject_cast<ShowcaseOverlay*>(OverlayHost::of(&window()).top()); }

    // Null when the tour has no card or the card lacks that button. The first step relies on this
    // to show that it has no previous button. Look the button up again after each step instead of
    // keeping the pointer.
    static QPushButton* cardButton(ShowcaseOverlay& tour, const char* name)
    {
        return tour.card() ? tour.card()->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }

    // Stores one answer with the exam's end as ISO text, through the same preferences the shell is
    // given. The start check then finds it as if an earlier run had left it.
    void keepAnswersOf(qint64 examId, const QDateTime& end)
    {
        PendingOnlineExamAnswers(*preferences)
            .save({.examId = examId, .endTime = end.toString(Qt::ISODate), .answers = OnlineExamAnswers{{5, 2}}});
    }

    QTemporaryDir dir;
    // Declared before the router, which is built from its rows: members are initialised in the
    // order of their declaration.
    RouteTable table = appRouteTable();
    AppRouter router{table.rows(), locator(), PageWrapper{}};
    // Deleted in `TearDown()`. A test that deletes it earlier must set it to null, which turns the
    // later delete into a no-op.
    AppNavigator* navigator_ = nullptr;
    std::shared_ptr<AppPreferences> preferences;
};

TEST_F(MainPageTest, ATapBuildsTheSectionAnewButNeverTheHome)
{
    // With the flag still true the tour would open over the shell, so the tests that are not about
    // the tour switch it off first.
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    const struct {
        int tab;
        // Tabs 1 and 3 appear twice in a row, because a tap on the section already selected must
        // rebuild it too. Tab 0 appears twice to show that neither returning home nor tapping it
        // again replaces the dashboard.
        bool rebuilt;
    } cases[] = {{1, true}, {1, true}, {2, true}, {3, true}, {3, true}, {0, false}, {0, false}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.tab);
        // A guarded pointer turns null when the old body is destroyed. A raw one could equal the
        // new body by chance if the memory were used again, and it could not show that the old
        // body is gone.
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
    // Only a direct child counts, so a scope deeper inside the section is never mistaken for the
    // section's own. A null section or a missing scope gives a null holder.
    RouteScope* scope = section ? section->findChild<RouteScope*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return scope ? scope->holder<Holder>() : nullptr;
}

TEST_F(MainPageTest, TheExamSectionsSecondTabsHoldTheUsersOnlineExamsAndTheSavedOfflineResults)
{
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    shell.bottomBar()->item(2)->click();
    settle();
    auto* exams = qobject_cast<home::SectionTabsPage*>(shell.body(2));
    ASSERT_NE(exams, nullptr);
    // The second tab is brought up and the events are run before its body is read.
    exams->pages()->jumpToPage(1);
    settle();
    auto* myExams = qobject_cast<online_exam::MyOnlineExamListPage*>(exams->body(1));
    ASSERT_NE(myExams, nullptr) << "the online tab holds the user's exams";
    EXPECT_TRUE(myExams->isEmbedded());

    shell.bottomBar()->item(3)->click();
    settle();
    auto* results = qobject_cast<home::SectionTabsPage*>(shell.body(3));
    ASSERT_NE(results, nullptr);
    EXPECT_NE(qobject_cast<OfflineExamResultListPage*>(results->body(0)), nullptr)
        << "the first results tab holds the saved offline results";
}

TEST_F(MainPageTest, ARebuiltSectionTakesANewControllerAndClosesTheOld)
{
    preferences->setFirstTimeInApp(false);
    MainPage& shell = openShell();
    // Holding both controllers keeps the objects alive after their scopes let go. `isClosed()` can
    // then still be asked, and the new controller cannot turn up at the old address.
    const auto review = sectionHolder<ReviewController>(shell.body(1));
    const auto exams = sectionHolder<OfflineExamController>(shell.body(2));
    ASSERT_TRUE(review && exams);
    shell.bottomBar()->item(1)->click();
    shell.bottomBar()->item(2)->click();
    settle();
    EXPECT_TRUE(review->isClosed());
    EXPECT_TRUE(exams->isClosed());
    EXPECT_NE(sectionHolder<ReviewController>(shell.body(1)), review);
    EXPECT_FALSE(sectionHolder<ReviewController>(shell.body(1))->isClosed());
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
    // Home is left and entered again twice, by way of sections 2 and 1, before the page and its
    // controller are compared with the first ones.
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
    // The section is searched without tapping its tab first, so its list must already exist when
    // the shell opens.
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
    // The flag is not set here: in a fresh settings folder it must count as the first time by
    // default.
    MainPage& shell = openShell();
    ShowcaseOverlay* tour = shownTour();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->currentStep(), 0);
    EXPECT_EQ(cardButton(*tour, "showcasePrevious"), nullptr) << "no previous on the first step";
    const QRectF circle = tour->clearCircle();
    // The button's centre is mapped to window coordinates, the space in which the tour's circle is
    // compared.
    const QPoint menuCentre =
        shell.appBar()->menuButton()->mapTo(&window(), shell.appBar()->menuButton()->rect().center());
    EXPECT_TRUE(circle.contains(menuCentre));
    // The padding lies on both sides of the target, so the circle can never be narrower than twice
    // its value.
    EXPECT_GE(circle.width(), 2 * ShowcaseOverlay::kTargetPadding);
}

// Rounds 0 to 4 walk that many steps and skip there. Round 5 walks four steps, as `std::min(5, 4)`
// gives 4, and ends the tour with the last button. Both ways must close the overlay and clear the
// flag.
TEST_F(MainPageTest, SkippingAtAnyStepOrFinishingEndsTheTourForGood)
{
    // Skip at step 1..5, then finish after walking every step.
    for (int skipAt = 0; skipAt <= 5; ++skipAt) {
        SCOPED_TRACE(skipAt);
        // The round before has cleared the flag, so without this line only the first round would
        // show a tour.
        preferences->setFirstTimeInApp(true);
        openShell();
        QPointer<ShowcaseOverlay> tour = shownTour();
        ASSERT_NE(tour, nullptr);
        for (int step = 0; step < std::min(skipAt, 4); ++step) {
            cardButton(*tour, "showcaseNext")->click();
            EXPECT_EQ(tour->currentStep(), step + 1);
        }
        if (skipAt < 5) {
            cardButton(*tour, "showcaseSkip")->click();
        } else {
            QPushButton* last = cardButton(*tour, "showcaseNext");
            EXPECT_EQ(last->text(), QStringLiteral("متوجه شدم"));
            ASSERT_NE(cardButton(*tour, "showcasePrevious"), nullptr);
            last->click();
        }
        settle();
        EXPECT_TRUE(tour.isNull());
        EXPECT_FALSE(preferences->firstTimeInApp());
        // The shell is removed between rounds, so the next one opens a new page whose first build
        // can start the tour.
        delete navigator_;
        navigator_ = nullptr;
        settle();
    }
}

TEST_F(MainPageTest, PreviousStepsBackAndStepFourMovesItsCard)
{
    openShell();
    ShowcaseOverlay* tour = shownTour();
    ASSERT_NE(tour, nullptr);
    cardButton(*tour, "showcaseNext")->click();
    cardButton(*tour, "showcasePrevious")->click();
    EXPECT_EQ(tour->currentStep(), 0);
    // Three steps forward from 0 reach index 3, the fourth step when counted from one.
    for (int step = 0; step < 3; ++step)
        cardButton(*tour, "showcaseNext")->click();
    ASSERT_EQ(tour->currentStep(), 3);
    const QRect card = tour->card()->geometry();
    EXPECT_LT(card.left(), 10) << "the exams step is shifted left by a fifteenth of the width";
    EXPECT_LE(card.bottom(), tour->clearCircle().top()) << "the tab steps show their card above the target";
}

TEST_F(MainPageTest, LeavingTheTourByBackKeepsTheFlagAndTheNextBuildRestartsIt)
{
    MainPage& shell = openShell();
    QPointer<ShowcaseOverlay> tour = shownTour();
    ASSERT_NE(tour, nullptr);
    cardButton(*tour, "showcaseNext")->click();
    // The key leaves the tour without skipping or finishing it. The flag must then stay true, and
    // that is what lets the tap on tab 2 below start the tour again from step 0.
    QTest::keyClick(tour, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(tour.isNull());
    EXPECT_TRUE(preferences->firstTimeInApp());

    shell.bottomBar()->item(2)->click();
    settle();
    ShowcaseOverlay* again = shownTour();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentStep(), 0);
}

TEST_F(MainPageTest, ABuildWhileTheTourShowsStartsNoSecondOne)
{
    MainPage& shell = openShell();
    ShowcaseOverlay* tour = shownTour();
    ASSERT_NE(tour, nullptr);
    cardButton(*tour, "showcaseNext")->click();
    // Two builds are requested with no event run between them. There must still be one overlay,
    // the same object, and it must keep step 1 instead of starting over.
    shell.selectTab(1);
    shell.selectTab(3);
    settle();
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
    // The key goes to the overlay and not to a button, so reaching step 1 shows that the focused
    // button on the card is the one for the next step.
    QTest::keyClick(tour, Qt::Key_Return);
    EXPECT_EQ(tour->currentStep(), 1);
}

// `secondsToEnd` is counted from the moment the test runs: positive is a running exam, negative
// one that has ended, and no value means that nothing is stored at all.
struct UnfinishedCase {
    const char* name;
    std::optional<int> secondsToEnd;
    bool examPageOpen;
    bool offered;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its
    // messages.
    friend void PrintTo(const UnfinishedCase& given, std::ostream* out) { *out << given.name; }
};

class UnfinishedExamCheckTest : public MainPageTest, public ::testing::WithParamInterface<UnfinishedCase> {};

TEST_P(UnfinishedExamCheckTest, TheDialogIsOfferedOnlyForARunningExamWhileNoExamPageIsOpen)
{
    const UnfinishedCase& given = GetParam();
    preferences->setFirstTimeInApp(false);
    if (given.secondsToEnd)
        keepAnswersOf(7, QDateTime::currentDateTimeUtc().addSecs(*given.secondsToEnd));
    // The flag must be set before the shell opens, because the check runs during the opening.
    setOnlineExamPageOpen(given.examPageOpen);
    openShell();
    // The tour is switched off above, so an overlay found here can be taken for the dialog.
    OverlayRoute* top = OverlayHost::of(&window()).top();
    EXPECT_EQ(top != nullptr, given.offered);
    if (given.secondsToEnd) {
        EXPECT_TRUE(PendingOnlineExamAnswers(*preferences).get().has_value()) << "the check deletes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnfinishedExamCheckTest,
                         ::testing::Values(UnfinishedCase{"running", 3600, false, true},
                                           UnfinishedCase{"runningWhileTheExamPageIsOpen", 3600, true, false},
                                           UnfinishedCase{"ended", -3600, false, false},
                                           UnfinishedCase{"nothingKept", std::nullopt, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MainPageTest, ScreensOfTheShellAndTheTour)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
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
            EXPECT_LT(corner.lightness(), 60) << step;
            // The button is not pressed on the last step, where it would end the tour. The skip
            // button below does that, so the tab pictures are taken without the overlay.
            if (step < 4)
                cardButton(*tour, "showcaseNext")->click();
        }
        cardButton(*tour, "showcaseSkip")->click();
        for (int tab = 0; tab < MainPage::kTabCount; ++tab) {
            shell.bottomBar()->item(tab)->click();
            settle();
            renderToPng(window(), QStringLiteral("shell_tab%1_%2").arg(tab).arg(theme));
        }
        // The shell of one theme is removed before the next is opened, so the second round builds
        // every widget under its own theme.
        delete navigator_;
        navigator_ = nullptr;
        settle();
    }
}

} // namespace
} // namespace zendor::test
