/*
 * Drives the review's pages as a user would, with time and data under the test's control. Opening
 * a page pushes a route name; the navigator calls generate, which records the route's arguments
 * and returns a builder that creates the controller and its page over the fixture's storage.
 * Helpers then settle the database work, so a test can check the result straight after a click.
 * Delays run on a manual clock and pass only when a test advances it.
 */
#pragma once

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/app/navigation/route_definition.h"
#include "core/base/service_locator.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/review/presentation/review_setup_page.h"
#include "features/question_bank/review/presentation/review_test_package_page.h"
#include "tests/review/review_fixture.h"
#include "tests/test_support/database_settle.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/test_fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

namespace zendor::test {

// The review's pages on a navigator in a window: "/" is the setup page, the player route builds
// the real page over the fixture's database and preferences, and the editor's route is a blank
// page that keeps its arguments.
class ReviewPagesFixture : public ReviewFixture {
protected:
    static void SetUpTestSuite() { loadTestFontsOnce(); }

    ReviewPagesFixture()
    {
        // The theme provider is one instance for the whole process, so a test that stopped while
        // in dark mode would otherwise colour the next one.
        AppThemeProvider::instance().setMode(ThemeMode::light);
        window.resize(420, 760);
        navigator = new AppNavigator([this](const RouteSettings& s) { return generate(s); }, &window);
        // Without transitions a push or pop needs no animation time, which the manual clock would
        // not supply by itself.
        navigator->setTransitionsEnabled(false);
        navigator->setGeometry(window.rect());
        window.show();
        // Messages are collected as they are shown, because a snack bar may be gone again by the
        // time a test looks.
        QObject::connect(&SnackBarHost::of(&window, clock), &SnackBarHost::shown,
                         [this](const QString& message) { snackBars.append(message); });
    }

    ~ReviewPagesFixture() override
    {
        // The pages go first, while the clock, controllers and services they use are still alive;
        // members are destroyed only after this body. Deleting the navigator also takes it off the
        // window's child list, so the window does not delete it again. The event pass then runs
        // work that was still queued.
        delete navigator;
        QCoreApplication::processEvents();
    }

    RouteDefinition generate(const RouteSettings& settings)
    {
        if (settings.name == routes::reviewTestPackage) {
            // The cast needs the exact stored type and throws std::bad_any_cast for anything else.
            const auto arguments = std::any_cast<RouteArgumentList>(settings.arguments);
            // Recorded when the route is generated, so a test can read the arguments even if the
            // page closes itself at once.
            openedWith = arguments;
            return {
                settings, &locator, [this, arguments](RouteScope&) -> QWidget* {
                    // Each opening gets a new controller, and the reversing shuffle makes a random
                    // review's order known. The fixture keeps a share, so its state can still be
                    // read after the page is gone.
                    player =
                        std::make_shared<question_bank::ReviewTestPackageController>(source_, *preferences_, reverse());
                    // The list is read by index: title, package id, course id, review method, and
                    // whether to start over.
                    auto* page = new question_bank::ReviewTestPackagePage(
                        player, std::any_cast<std::optional<QString>>(arguments[0]),
                        std::any_cast<qint64>(arguments[1]), std::any_cast<qint64>(arguments[2]),
                        std::any_cast<question_bank::ReviewMethod>(arguments[3]), std::any_cast<bool>(arguments[4]),
                        {.appUtil = appUtil, .preferences = preferences_, .imageCache = imageCache, .clock = &clock});
                    playerPage = page;
                    return page;
                }};
        }
        if (settings.name == routes::editCreateQuestion) {
            editorArguments = std::any_cast<RouteArgumentList>(settings.arguments);
            return {settings, &locator, [](RouteScope&) -> QWidget* { return new QWidget; }};
        }
        if (settings.name == QStringLiteral("/blank"))
            return {settings, &locator, [](RouteScope&) -> QWidget* { return new QWidget; }};
        // Any name not matched above ends here, so a mistyped route shows the setup page instead
        // of failing.
        return {settings, &locator, [this](RouteScope&) -> QWidget* {
                    setup = std::make_shared<question_bank::ReviewController>(source_);
                    auto* page = new question_bank::ReviewSetupPage(
                        setup, {.appUtil = appUtil, .preferences = preferences_, .clock = &clock});
                    setupPage = page;
                    return page;
                }};
    }

    void openSetup()
    {
        navigator->pushNamed(QStringLiteral("/"));
        settle();
    }

    question_bank::ReviewTestPackagePage& openPlayer(question_bank::ReviewMethod method, bool restart = true,
                                                     qint64 packageId = 10)
    {
        pushPlayer(method, restart, packageId);
        // The page pointer turns null when the page is destroyed. A reference cannot express that,
        // so the process stops here; a test that expects the player to close uses pushPlayer.
        if (!playerPage)
            qFatal("The review player closed as it opened");
        return *playerPage;
    }

    // Opens the player and lets it settle; it may close itself at once (nothing to review).
    void pushPlayer(question_bank::ReviewMethod method, bool restart = true, qint64 packageId = 10)
    {
        // A blank page goes underneath on an empty navigator, so that a player closing itself
        // leaves a page behind it.
        if (navigator->depth() == 0)
            navigator->pushNamed(QStringLiteral("/blank"));
        // Each value is wrapped in the very type that generate casts to. A plain 2 would be stored
        // as int and make the cast to qint64 throw.
        navigator->pushNamed(routes::reviewTestPackage,
                             RouteArgumentList{std::any(std::optional<QString>(QStringLiteral("درس - بسته"))),
                                               std::any(packageId), std::any(qint64(2)), std::any(method),
                                               std::any(restart)});
        settle();
    }

    // Until the database work and the queued states are through.
    void settle() { settleDatabase(*database_); }

    void click(QAbstractButton* button)
    {
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }

    // The visible button with this accessible name outside the pages (dialogs), or null.
    QAbstractButton* overlayButton(const QString& name)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            // The ancestor checks keep out a page's own button with the same name. Either page
            // pointer may be null, when that page was not opened or is already gone.
            if (button->accessibleName() == name && button->isVisible() &&
                !(setupPage && setupPage->isAncestorOf(button)) && !(playerPage && playerPage->isAncestorOf(button)))
                return button;
        }
        return nullptr;
    }

    // The snack bars shown so far; waits out each one so the next can show.
    QStringList shownSnackBars()
    {
        // Five rounds of five seconds let several queued messages show one after another. The
        // returned list holds everything since the fixture was built, not just what these rounds
        // brought up.
        for (int i = 0; i < 5; ++i) {
            clock.advance(std::chrono::seconds(5));
            settle();
        }
        return snackBars;
    }

    ServiceLocator locator;
    // Must stay above appUtil, whose initialiser uses it; members are initialised in declaration
    // order. The same holds for cacheFolder and imageCache.
    ManualWidgetClock clock;
    QTemporaryDir cacheFolder;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    std::shared_ptr<ImageCacheService> imageCache = std::make_shared<ImageCacheService>(cacheFolder.path());
    // Declared after the services, so it is destroyed before them.
    QWidget window;
    AppNavigator* navigator = nullptr;
    QStringList snackBars;
    std::shared_ptr<question_bank::ReviewController> setup;
    QPointer<question_bank::ReviewSetupPage> setupPage;
    std::shared_ptr<question_bank::ReviewTestPackageController> player;
    QPointer<question_bank::ReviewTestPackagePage> playerPage;
    RouteArgumentList openedWith;
    RouteArgumentList editorArguments;
};

} // namespace zendor::test
