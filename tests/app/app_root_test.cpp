/*
 * Tests the application root: which theme it starts with, how a theme change reaches the screen,
 * which locale and hooks it is built with, and how the offline ribbon looks on a page. The tests
 * drive it through the root's controller or by emitting a service signal, then read the shared
 * theme provider, the navigator's stack or rendered pixels. Hooks and stored preferences are set
 * before the root is built, because building it is what uses them.
 */
#include "core/app/navigation/connectivity_recheck_guard.h"
#include "core/app/navigation/connectivity_wrapper.h"
#include "core/app/root/theme_cross_fade.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/offline_ribbon.h"
#include "core/widget/text_label.h"
#include "tests/app/root_fixture.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/render_to_png.h"

#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zendor::test {
namespace {

using AppRootTest = RootFixture;

// Reads the theme that is really applied, which is separate from the mode in the controller's
// state.
ThemeMode shownMode()
{
    return AppThemeProvider::instance().theme().mode();
}

TEST_F(AppRootTest, TheStoredThemeAppliesUntilTheStateNamesOne)
{
    // A missing value means light, while a stored name that is not known, such as sepia, ends up
    // as dark.
    const struct {
        std::optional<QString> stored;
        ThemeMode expected;
    } cases[] = {
        {std::nullopt, ThemeMode::light},
        {QStringLiteral("light"), ThemeMode::light},
        {QStringLiteral("dark"), ThemeMode::dark},
        {QStringLiteral("sepia"), ThemeMode::dark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent").toStdString());
        // Preferences outlive a single case, so the absent case removes the key instead of relying
        // on it never having been set.
        if (c.stored)
            preferences->setString(preference_keys::appTheme, *c.stored);
        else
            test::awaitTask(preferences->removeKey(preference_keys::appTheme));
        // Starts from the opposite mode, so the expected one can only come from building the root.
        // For dark, light is applied first.
        useTheme(c.expected == ThemeMode::light ? ThemeMode::dark : ThemeMode::light);
        // The root is deleted and its pointer cleared, so that the next root() call starts without
        // one and the stored value is read afresh.
        delete root_;
        root_ = nullptr;
        root();
        EXPECT_EQ(shownMode(), c.expected);
    }
}

TEST_F(AppRootTest, AThemeChangeRestylesOver200msAndKeepsTheStack)
{
    rootNavigator().pushNamed("/cartPage");
    rootNavigator().pushNamed("/loginPage");
    const QStringList stack = rootNavigator().routeNames();
    // A QPointer turns null when its widget is deleted. A page that was rebuilt would therefore
    // fail the comparison below, even at the same address.
    const QPointer<QWidget> top = rootNavigator().currentContent();
    QSignalSpy themeChanged(&AppThemeProvider::instance(), &AppThemeProvider::themeChanged);

    root().controller().changeTheme(ThemeMode::dark);
    // The wait counts only signals that arrive after it begins. It passes because themeChanged
    // comes from the event loop, not from within changeTheme.
    ASSERT_TRUE(themeChanged.wait(2000));

    EXPECT_EQ(shownMode(), ThemeMode::dark);
    // Only the theme is named, so the comparison also requires the other fields to have their
    // default values.
    EXPECT_EQ(root().controller().state(), (AppState{.theme = ThemeMode::dark}));
    EXPECT_EQ(rootNavigator().routeNames(), stack);
    EXPECT_EQ(rootNavigator().currentContent(), top.data()) << "the pages stay, only their look changes";
    const auto* fade = window().findChild<ThemeCrossFade*>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->animation()->duration(), 200);
    EXPECT_EQ(fade->animation()->easingCurve().type(), QEasingCurve::Linear);
    // The fade lies over the pages, and this attribute lets clicks through to them while it runs.
    EXPECT_TRUE(fade->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(AppRootTest, BuildsInPersianRightToLeftWithItsSeams)
{
    int launches = 0;
    QWidget* wrapped = nullptr;
    // The co_return makes this lambda a coroutine, and that is what supplies the Task it has to
    // return.
    appRootHooks().handleNotificationLaunch = [&launches]() -> QCoro::Task<> {
        ++launches;
        co_return;
    };
    // Adding the navigator to the layout makes the new widget its parent, which the parentWidget
    // check below relies on. Both hooks must be in place before the first root() call.
    appRootHooks().wrapNavigator = [&wrapped](QWidget* navigator) {
        wrapped = new QWidget;
        (new QVBoxLayout(wrapped))->addWidget(navigator);
        return wrapped;
    };

    EXPECT_EQ(root().locale(), QLocale(QLocale::Persian, QLocale::Iran));
    EXPECT_EQ(root().layoutDirection(), Qt::RightToLeft);
    // This is the process-wide default locale, a separate setting from the root widget's own
    // locale checked above.
    EXPECT_EQ(QLocale().name(), "fa_IR");
    EXPECT_EQ(rootNavigator().routeNames(), QStringList{"/"}) << "the first route is /";
    EXPECT_EQ(rootNavigator().parentWidget(), wrapped) << "one wrapper holds the navigator and every screen";
    EXPECT_EQ(launches, 1);

    QSignalSpy themeChanged(&AppThemeProvider::instance(), &AppThemeProvider::themeChanged);
    root().controller().changeTheme(ThemeMode::dark);
    ASSERT_TRUE(themeChanged.wait(2000));
    EXPECT_EQ(launches, 2) << "started on every build";

    EXPECT_EQ(AppRoot::controllerOf(rootNavigator().currentContent()), &root().controller());
    EXPECT_EQ(key.currentState(), &rootNavigator());
}

// A page of the application's kind, in its wrapper, with the network down.
TEST_F(AppRootTest, RendersAPageWithTheOfflineRibbon)
{
    ManualWidgetClock clock;
    ConnectivityRecheckGuard guard(clock, [] {});
    // The address points at this machine, so no outside host is involved. The test emits the
    // status changes itself.
    ConnectivityService service{ReachabilitySettings{QUrl(QStringLiteral("https://127.0.0.1:9/"))}};
    AppRouter router({{QStringLiteral("/"),
                       [](const RouteArguments&) {
                           return [](RouteScope&) {
                               auto* page = new QWidget;
                               page->setAutoFillBackground(true);
                               auto* layout = new QVBoxLayout(page);
                               layout->setContentsMargins(0, 0, 0, 0);
                               layout->addWidget(new CustomAppBar(CustomAppBarOptions{
                                   .title = new TextLabel(QStringLiteral("سبد خرید"),
                                                          [](const AppTextStyles& s) { return boldTextStyle(s.px16); }),
                                   .backgroundColor = appThemeOf(page).colors().primary}));
                               auto* text = new TextLabel(QStringLiteral("اتصال اینترنت برقرار نیست"),
                                                          [](const AppTextStyles& s) { return s.px16; });
                               layout->addWidget(text, 1, Qt::AlignCenter);
                               return page;
                           };
                       }}},
                     locator, [&](QWidget* page) { return new ConnectivityWrapper(page, service, guard); });
    root([&router](const RouteSettings& s) { return router.generate(s); });

    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        SCOPED_TRACE(themeModeName(mode).toStdString());
        useTheme(mode);
        // The online picture comes first and serves as the reference: it shows what lies under the
        // ribbon at each point.
        emit service.statusChanged(ConnectionStatus{true});
        const QImage online = renderToPng(window(), QStringLiteral("app_root_online_") + themeModeName(mode));
        emit service.statusChanged(ConnectionStatus{false});
        const QImage offline = renderToPng(window(), QStringLiteral("app_root_offline_") + themeModeName(mode));

        const auto* shown = qobject_cast<ConnectivityWrapper*>(rootNavigator().currentContent());
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->ribbon(), nullptr);
        const OfflineRibbon& ribbon = *shown->ribbon();
        const QRectF box = ribbon.ribbonBox();
        // The band covers the half of its box at the corner; the other half shows the page.
        const QPoint band = ribbon.mapTo(&window(), box.topLeft().toPoint() + QPoint(4, 4));
        const QPoint beside = ribbon.mapTo(&window(), box.bottomRight().toPoint() - QPoint(4, 4));
        // The expected colour is the ribbon's laid over the online pixel. At an opacity of 0.5, a
        // channel of 200 over 100 would give 150. The comparison allows a small difference for
        // rounding.
        QColor ribbonColour = AppColors::forMode(mode).danger;
        ribbonColour.setAlphaF(ConnectivityWrapper::kRibbonOpacity);
        EXPECT_TRUE(nearlySameColour(offline.pixelColor(band), blended(ribbonColour, online.pixelColor(band))))
            << offline.pixelColor(band).name().toStdString();
        // Compared exactly, since the ribbon must leave the page untouched here.
        EXPECT_EQ(offline.pixelColor(beside), online.pixelColor(beside));
    }
}

} // namespace
} // namespace zendor::test
