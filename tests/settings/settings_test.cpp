/*
 * Drives the settings page and its controller and checks both what the screen shows and which
 * preference keys end up written. One group opens the page through its route on a navigator, so
 * that closing it and the value it returns are covered; a few tests use the controller with no
 * page at all. The animation tests put the page in a plain window instead and move a stepped clock
 * by hand, which makes the middle of the reveal reachable without waiting. A theme change travels
 * from the toggle to the settings controller, on to the application controller, and from its
 * listener to the process-wide theme provider, which is set back to light after each test.
 */
#include "core/app/navigation/route_table.h"
#include "core/app/root/app_controller.h"
#include "core/app/service_registrations.h"
#include "core/base/detached_task.h"
#include "core/base/model/value_operations.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/lottie_view.h"
#include "core/widget/text_label.h"
#include "features/question_bank/api/presentation/question_display.h"
#include "features/settings/api/routes.h"
#include "features/settings/api/settings_module.h"
#include "features/settings/presentation/circular_reveal.h"
#include "features/settings/presentation/settings_page.h"
#include "features/settings/presentation/theme_toggle_button.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace zendor::test {
using namespace zendor::settings;
using namespace zendor::question_bank;
namespace {

class SettingsTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        appController = std::make_shared<AppController>();
        locator.registerInstance<AppController>(appController);
        settings::registerServices(locator);
        RouteTable table;
        settings::addRoutes(table);
        std::vector<RouteRow> rows = table.rows();
        // A bare widget serves as the first route, so that the settings page has something beneath
        // it to return to when it closes.
        rows.push_back(RouteRow{QStringLiteral("/"), [](const RouteArguments&) -> PageBuilder {
                                    return [](RouteScope&) { return new QWidget; };
                                }});
        navigatorWith(std::move(rows)).pushNamed(QStringLiteral("/"));
        // What the application root does with a theme change.
        appController->listen(window.get(), [](const AppState& state) {
            // The theme is optional in the state: while nothing has been chosen the provider keeps
            // the mode it has.
            if (state.theme)
                AppThemeProvider::instance().setMode(*state.theme);
        });
    }
    void TearDown() override
    {
        // The provider is a singleton that outlives the test, so a dark theme left here would
        // change the colours and frames the next test starts from.
        AppThemeProvider::instance().setMode(ThemeMode::light);
        FirstScreensFixture::TearDown();
    }

    // The page as its route builds it; result is what it closes with.
    SettingsPage& openPage()
    {
        // The task is kept because its value arrives only when the page closes. A second call
        // replaces it, so a test that opens the page twice awaits the first result before opening
        // again.
        result = std::make_unique<QCoro::Task<QVariant>>(navigator->pushNamedForResult(routes::settings));
        auto* page = qobject_cast<SettingsPage*>(navigator->currentContent());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Gives the value the page closed with. The await moves the task out of result, so this works
    // once per openPage.
    QVariant closeByEscape()
    {
        QTest::keyClick(navigator->currentContent(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        return awaitTask(std::move(*result));
    }
    // Texts in the order type face, font size, image size, which is the order of the lists the
    // tests compare with.
    static QStringList shown(const SettingsPage& page)
    {
        return {page.fontStyleMenu()->currentText(), page.fontSizeMenu()->currentText(),
                page.imageSizeMenu()->currentText()};
    }
    // Asks for the keys and not for their values, so that a default written out on closing would
    // be noticed as well.
    bool anyDisplayKeyStored() const
    {
        return preferences->containsKey(preference_keys::testTypeFace) ||
               preferences->containsKey(preference_keys::testFontSize) ||
               preferences->containsKey(preference_keys::testImageSize);
    }

    std::shared_ptr<AppController> appController;
    std::unique_ptr<QCoro::Task<QVariant>> result;
};

TEST_F(SettingsTest, AFirstVisitShowsTheDefaultsAndClosingWritesNothing)
{
    SettingsPage& page = openPage();
    EXPECT_EQ(shown(page), (QStringList{"دانا", "کوچک", "سه برابر"}));
    EXPECT_EQ(page.fontStyleMenu()->count(), 4);
    EXPECT_EQ(page.imageSizeMenu()->itemText(4), QStringLiteral("پنج برابر"));
    EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("نسخه \u20661.0.30 (30)\u2069"));
    // The page closes with true even though nothing was changed.
    EXPECT_EQ(closeByEscape(), QVariant(true));
    EXPECT_FALSE(anyDisplayKeyStored());
}

TEST_F(SettingsTest, AChoiceIsStoredWhenThePageClosesAndShownAtTheNextVisit)
{
    SettingsPage& page = openPage();
    page.fontSizeMenu()->setFocus();
    // Two presses move two rows down, from the small default to the large size, which is stored as
    // 22.0 below.
    QTest::keyClick(page.fontSizeMenu(), Qt::Key_Down);
    QTest::keyClick(page.fontSizeMenu(), Qt::Key_Down);
    EXPECT_EQ(page.fontSizeMenu()->currentText(), QStringLiteral("بزرگ"));
    EXPECT_FALSE(preferences->containsKey(preference_keys::testFontSize)) << "written only when the page closes";

    // Leaves by the back button where the other tests use Escape, so both ways out are seen to
    // store the choice and return true.
    QTest::mouseClick(page.findChild<CustomAppBar*>()->backButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(awaitTask(std::move(*result)), QVariant(true));
    EXPECT_EQ(preferences->testFontSize(), 22.0);
    EXPECT_FALSE(preferences->containsKey(preference_keys::testTypeFace)) << "untouched choices stay unwritten";
    EXPECT_EQ(readQuestionDisplay(*preferences).fontSize, 22.0) << "the next question page reads it";

    // This is a new page built by the route, so the large size it shows can only have come from
    // the preferences.
    EXPECT_EQ(shown(openPage()), (QStringList{"دانا", "بزرگ", "سه برابر"}));
}

TEST_F(SettingsTest, AResetRemovesTheDisplayPreferencesAndTheListsShowTheDefaults)
{
    // Each stored value has its own label: Mitra, 16.0 and 5 must appear as the three texts
    // expected below.
    preferences->setTestTypeFace(QStringLiteral("Mitra"));
    preferences->setTestFontSize(16.0);
    preferences->setTestImageSize(5);
    SettingsPage& page = openPage();
    EXPECT_EQ(shown(page), (QStringList{"میترا", "متوسط", "پنج برابر"}));
    page.imageSizeMenu()->setFocus();
    // Leaves a choice pending, five down to four, so that the reset has to drop an unsaved change
    // as well as the stored keys.
    QTest::keyClick(page.imageSizeMenu(), Qt::Key_Up);
    EXPECT_EQ(page.imageSizeMenu()->currentText(), QStringLiteral("چهار برابر"));

    QTest::mouseClick(page.resetButton(), Qt::LeftButton);
    // The lists may change some time after the click, so the defaults are waited for.
    ASSERT_TRUE(eventually([&] { return shown(page) == QStringList{"دانا", "کوچک", "سه برابر"}; }));
    EXPECT_EQ(closeByEscape(), QVariant(true));
    EXPECT_FALSE(anyDisplayKeyStored()) << "the choice made before the reset is gone too";
    const QuestionDisplay display = readQuestionDisplay(*preferences);
    EXPECT_EQ(display.family, QStringLiteral("Dana"));
    // The default factor is three, and at 20 per step the height comes to 60.
    EXPECT_EQ(display.imageHeight, 3 * 20);
}

TEST_F(SettingsTest, TwoQuickTogglesEndInTheStartingThemeWhichIsStored)
{
    SettingsController controller(*preferences, appController);
    EXPECT_EQ(controller.state().themeMode, ThemeMode::light) << "nothing stored is light";
    controller.toggleTheme();
    EXPECT_EQ(preferences->getString(preference_keys::appTheme), QStringLiteral("dark"));
    controller.toggleTheme();
    EXPECT_EQ(controller.state().themeMode, ThemeMode::light);
    EXPECT_EQ(controller.state().status, SettingsStateStatus::themeChanged);
    EXPECT_EQ(preferences->getString(preference_keys::appTheme), QStringLiteral("light"));
    // Called without an argument, toggleTheme informs the application controller given to the
    // constructor.
    EXPECT_EQ(appController->state().theme, ThemeMode::light);
    // The three display fields are null because toggling the theme loads none of them; the text
    // fixes the names and order of the fields.
    EXPECT_EQ(model::toText(controller.state()),
              QStringLiteral("SettingsState(status: SettingsStateStatus.themeChanged, fontStyle: null, fontSize: null, "
                             "imageSize: null, themeMode: ThemeMode.light)"));
}

TEST_F(SettingsTest, TheSwitchReachesTheControllerTheRootListensTo)
{
    // The locator makes a new application controller per lookup: only the root's one is heard.
    SettingsController controller(*preferences, appController);
    AppController root;
    // The controller passed in takes the place of the one from the constructor, whose theme must
    // therefore stay unset.
    controller.toggleTheme(&root);
    EXPECT_EQ(root.state().theme, ThemeMode::dark);
    EXPECT_EQ(appController->state().theme, std::nullopt);
}

TEST_F(SettingsTest, BuiltByItsRouteItHoldsWhatItNeeds)
{
    // As the application registers it: the application controller is a factory's, made per
    // lookup, so the settings controller must own the one it is given.
    ServiceLocator own;
    own.registerInstance<AppPreferences>(preferences);
    own.registerFactory<AppController>([](ServiceLocator&) { return std::make_shared<AppController>(); });
    settings::registerServices(own);
    const auto controller = own.get<SettingsController>();
    // By now the test holds no application controller of its own, so the toggle works only if the
    // settings controller keeps its one alive.
    controller->toggleTheme();
    EXPECT_EQ(controller->state().themeMode, ThemeMode::dark);
    EXPECT_EQ(preferences->getString(preference_keys::appTheme), QStringLiteral("dark"));
}

// The page in a window of its own, on the stepped clock.
class ThemeSwitchTest : public SettingsTest {
protected:
    SettingsPage& showPage()
    {
        host = std::make_unique<QWidget>();
        // The height matters to the tests: the layout has no margins, so the page is 760 high too
        // and the largest reveal radius is 1.5 × 760 = 1140.
        host->resize(420, 760);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page = new SettingsPage(std::make_shared<SettingsController>(*preferences, appController), clock);
        layout->addWidget(page);
        host->show();
        QCoreApplication::processEvents();
        return *page;
    }
    void tapToggle() { QTest::mouseClick(page->themeToggle(), Qt::LeftButton); }
    // sun.json has 31 frames: 0 is the light end, 30 the dark one.
    static constexpr int kDarkFrame = 30;

    std::unique_ptr<QWidget> host;
    // Owned by host once it is in the layout. A test may delete it earlier, and Qt then takes it
    // out of its parent.
    SettingsPage* page = nullptr;
};

TEST_F(ThemeSwitchTest, ATapPlaysTheSunOverTheWindowRevealsTheDarkPageAndIgnoresASecondTap)
{
    SettingsPage& shownPage = showPage();
    ThemeToggleButton* toggle = shownPage.themeToggle();
    EXPECT_EQ(toggle->picture()->tint(), QColor(Qt::black));
    EXPECT_EQ(toggle->picture()->currentFrame(), 0);

    tapToggle();
    QCoreApplication::processEvents();
    LottieView* overlay = ThemeToggleButton::playingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(toggle->picture()->isVisible()) << "the picture in place hides while its copy plays";
    CircularReveal* reveal = CircularReveal::over(shownPage);
    ASSERT_NE(reveal, nullptr);
    // The clock has not moved since the tap, so the reveal exists but has not opened yet.
    EXPECT_EQ(reveal->radius(), 0);
    EXPECT_EQ(reveal->maxRadius(), 1.5 * 760);
    // The theme changes at the start of the animation, not at its end; the growing circle uncovers
    // a page that is already dark.
    EXPECT_EQ(AppThemeProvider::instance().theme().mode(), ThemeMode::dark);

    clock.advance(std::chrono::milliseconds(250));
    tapToggle();
    EXPECT_EQ(ThemeToggleButton::playingOverlay(), overlay) << "a tap while it plays is ignored";
    // After 250 ms the circle should be half open: 570 of 1140, give or take 57.
    EXPECT_NEAR(reveal->radius(), 0.5 * reveal->maxRadius(), 0.05 * reveal->maxRadius());
    EXPECT_GT(overlay->currentFrame(), 0);

    // A whole duration on top of the 250 ms already passed takes the animation well beyond its
    // end.
    clock.advance(ThemeToggleButton::kDuration);
    QCoreApplication::processEvents();
    EXPECT_EQ(ThemeToggleButton::playingOverlay(), nullptr);
    EXPECT_EQ(CircularReveal::over(shownPage), nullptr);
    EXPECT_TRUE(toggle->picture()->isVisible());
    EXPECT_EQ(toggle->picture()->tint(), QColor(Qt::white));
    EXPECT_EQ(toggle->picture()->currentFrame(), kDarkFrame);
    // Had the second tap counted, the theme would have gone back to light.
    EXPECT_EQ(preferences->appTheme(), ThemeMode::dark) << "the theme changed once";

    tapToggle();
    clock.advance(ThemeToggleButton::kDuration);
    QCoreApplication::processEvents();
    EXPECT_EQ(preferences->getString(preference_keys::appTheme), QStringLiteral("light"));
    EXPECT_EQ(AppThemeProvider::instance().theme().mode(), ThemeMode::light);
    EXPECT_EQ(toggle->picture()->currentFrame(), 0);
}

TEST_F(ThemeSwitchTest, WithTheDarkThemeStoredThePageOpensDarkWithAWhiteButtonAndNothingPlays)
{
    preferences->setAppTheme(ThemeMode::dark);
    // The stored value does not reach the provider by itself here, since the listener hears only
    // the application controller; both are set before the page is built.
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    SettingsPage& shownPage = showPage();
    EXPECT_EQ(shownPage.themeToggle()->picture()->tint(), QColor(Qt::white));
    EXPECT_EQ(shownPage.themeToggle()->picture()->currentFrame(), kDarkFrame);
    EXPECT_EQ(ThemeToggleButton::playingOverlay(), nullptr);
    EXPECT_EQ(CircularReveal::over(shownPage), nullptr);
}

TEST_F(ThemeSwitchTest, LeavingThePageMidAnimationRemovesTheOverlay)
{
    showPage();
    tapToggle();
    clock.advance(std::chrono::milliseconds(200));
    ASSERT_NE(ThemeToggleButton::playingOverlay(), nullptr);
    page->hide();
    // No events run between hiding and this check: the overlay has to go at once, while the reveal
    // below is given an event pass.
    EXPECT_EQ(ThemeToggleButton::playingOverlay(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->findChildren<CircularReveal*>().isEmpty());
    // The overlay is already gone, so destroying the page must cope with having none left to
    // remove.
    delete page;
    EXPECT_EQ(ThemeToggleButton::playingOverlay(), nullptr);
}

// At 540 × 700 the page's faint logo lies in the room below the choices, none of it inside them.
TEST_F(ThemeSwitchTest, NoLogoShowsInsideTheChoices)
{
    showPage();
    host->resize(540, 700);
    QCoreApplication::processEvents();
    const QImage shown = renderToPng(*host, QStringLiteral("settings_choices_background"));
    const QColor background = appThemeOf(page).colors().background;
    // Without this check, a picture with no logo anywhere would pass the loop below for nothing.
    EXPECT_GT(logoPixelsIn(shown, host->rect(), background), 0) << "the logo is there";
    const auto choices = page->findChildren<QComboBox*>();
    ASSERT_EQ(choices.size(), 3);
    for (const QComboBox* choice : choices) {
        // The area checked is the frame around the list, not just the list itself, mapped into the
        // host because the picture was taken of the host.
        const QWidget* frame = choice->parentWidget();
        const QRect inside(frame->mapTo(host.get(), QPoint(0, 0)), frame->size());
        EXPECT_EQ(logoPixelsIn(shown, inside, background), 0) << choice->accessibleName().toStdString();
    }
}

TEST_F(ThemeSwitchTest, ScreensInBothThemes)
{
    showPage();
    renderToPng(*host, QStringLiteral("settings_light"));
    tapToggle();
    // A quarter of a second in, the reveal is about half open, so this picture holds the light and
    // the dark page together.
    clock.advance(std::chrono::milliseconds(250));
    QCoreApplication::processEvents();
    renderToPng(*host, QStringLiteral("settings_reveal"));
    clock.advance(ThemeToggleButton::kDuration);
    QCoreApplication::processEvents();
    renderToPng(*host, QStringLiteral("settings_dark"));
}

} // namespace
} // namespace zendor::test
