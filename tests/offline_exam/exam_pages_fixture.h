/*
 * Runs the pages of a taken exam on a navigator inside a window, without the rest of the app. A
 * pushed route goes through generate() to build(), which casts the route's arguments, makes the
 * page and keeps a pointer to it for the test to inspect. Tests move the manual clock with tick()
 * and let posted events run with settle(). The constructor opens the blank home route, and the
 * destructor takes the navigator down while the members its pages use still exist.
 */
#pragma once

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/app/navigation/route_definition.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/presentation/offline_exam_answer_sheet_page.h"
#include "features/offline_exam/presentation/offline_exam_result_list_page.h"
#include "features/offline_exam/presentation/offline_exam_result_page.h"
#include "features/offline_exam/presentation/offline_exam_result_sub_list_page.h"
#include "features/offline_exam/presentation/offline_exam_start_page.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/test_fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace zendor::test {

// The taken exam's pages on a navigator in a window, over preferences on disk and a manual
// clock. "/" is a blank page standing for the builder; the list page is the results tab.
class ExamPagesFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadTestFontsOnce(); }

    ExamPagesFixture()
    {
        AppThemeProvider::instance().setMode(ThemeMode::light);
        preferences = awaitTask(AppPreferences::initPreferences({dir.filePath("preferences.json"), service}));
        window.resize(420, 800);
        window.setLayoutDirection(Qt::RightToLeft);
        navigator = new AppNavigator([this](const RouteSettings& s) { return generate(s); }, &window);
        // With transitions off, a test need not wait for an animation before it looks at the next
        // page.
        navigator->setTransitionsEnabled(false);
        navigator->setGeometry(window.rect());
        window.show();
        // Connected before the first route is pushed, so messages are collected from the start and
        // stay in the list after they have left the screen.
        QObject::connect(&SnackBarHost::of(&window, clock), &SnackBarHost::shown,
                         [this](const QString& message) { snackBars.append(message); });
        navigator->pushNamed(QStringLiteral("/"));
        settle();
    }

    ~ExamPagesFixture() override
    {
        // The window is destroyed only after the members declared below it, such as snackBars and
        // the controllers. Deleting the navigator here takes its pages away while those members
        // are whole, and the events this posts run before they go.
        delete navigator;
        QCoreApplication::processEvents();
    }

    offline_exam::OfflineExamPageServices services()
    {
        return {{.appUtil = appUtil, .preferences = preferences, .imageCache = imageCache, .clock = &clock}};
    }

    RouteDefinition generate(const RouteSettings& settings)
    {
        // The lambda outlives this call while settings is only a reference, so it holds its own
        // copies of the name and the arguments.
        const QString name = settings.name;
        const std::any arguments = settings.arguments;
        return {settings, &locator,
                [this, name, arguments](RouteScope&) -> QWidget* { return build(name, arguments); }};
    }

    // Each route needs exactly the argument type its any_cast names; another type throws
    // std::bad_any_cast. The fixture does not own the returned page: its QPointer turns null once
    // the page is deleted. A name with no branch, "/" among them, gives an empty widget.
    QWidget* build(const QString& name, const std::any& arguments)
    {
        if (name == routes::offlineExamStart) {
            // Shared with the page, so a test can still read the controller after the page has
            // gone. Opening the route again replaces it with a new one.
            examController = std::make_shared<offline_exam::OfflineExamStartController>(clock);
            auto* page = new offline_exam::OfflineExamStartPage(
                examController, std::any_cast<offline_exam::OfflineExamResultPtr>(arguments), services());
            examPage = page;
            return page;
        }
        if (name == routes::offlineExamResult) {
            const auto list = std::any_cast<RouteArgumentList>(arguments);
            // resultPage shows only the latest page, so this count is what tells one opening from
            // two.
            ++resultPagesOpened;
            auto* page = new offline_exam::OfflineExamResultPage(
                std::any_cast<offline_exam::OfflineExamResultPtr>(list[0]), std::any_cast<bool>(list[1]), services());
            resultPage = page;
            return page;
        }
        if (name == routes::offlineExamAnswerSheet) {
            const auto list = std::any_cast<RouteArgumentList>(arguments);
            // The headers are kept as the route delivered them, and the callback below only
            // records a request for question info, so no dialog opens for it.
            sheetHeaders = std::any_cast<offline_exam::CourseHeaders>(list[1]);
            auto* page = new offline_exam::OfflineExamAnswerSheetPage(
                std::any_cast<offline_exam::OfflineExamResultPtr>(list[0]), sheetHeaders,
                [this](const question_bank::QuestionInfoDialog& request) { infoRequests.push_back(request); });
            sheetPage = page;
            return page;
        }
        if (name == routes::offlineExamResultSubList) {
            auto* page = new offline_exam::OfflineExamResultSubListPage(
                std::any_cast<offline_exam::SharedOfflineResults>(arguments));
            subListPage = page;
            return page;
        }
        if (name == QStringLiteral("/results")) {
            // Each visit makes a new controller over the same preferences, so a reopened list does
            // not lean on the state of an earlier one.
            listController = std::make_shared<offline_exam::OfflineExamResultListController>(*preferences);
            auto* page = new offline_exam::OfflineExamResultListPage(listController);
            listPage = page;
            return page;
        }
        return new QWidget;
    }

    void settle() { runPostedEvents(); }

    // tick(3) makes three advances of one second and then runs the posted events once, after the
    // last of them.
    void tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i)
            clock.advance(std::chrono::seconds(1));
        settle();
    }

    // The visible button with this accessible name in the open dialogs, top first; null when none.
    QAbstractButton* dialogButton(const QString& name)
    {
        // Only the uppermost overlay is searched, so a button in a dialog beneath it is not found.
        OverlayRoute* top = OverlayHost::of(&window).top();
        if (!top)
            return nullptr;
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->accessibleName() == name && button->isVisible())
                return button;
        return nullptr;
    }

    template <class Tappable>
    void press(Tappable* button)
    {
        // A null button fails the test but returns from press() alone, so the caller's next lines
        // still run.
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }

    int overlays() { return OverlayHost::of(&window).routeCount(); }

    QTemporaryDir dir;
    // Random for each fixture, so tests do not share what is stored under this name.
    const QString service = "ZendorTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::shared_ptr<AppPreferences> preferences;
    ServiceLocator locator;
    // Must stay above appUtil, whose initialiser uses it, since members are initialised in the
    // order they are declared. The same holds for cacheFolder and imageCache.
    ManualWidgetClock clock;
    QTemporaryDir cacheFolder;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    std::shared_ptr<ImageCacheService> imageCache = std::make_shared<ImageCacheService>(cacheFolder.path());
    QWidget window;
    AppNavigator* navigator = nullptr;
    QStringList snackBars;
    std::shared_ptr<offline_exam::OfflineExamStartController> examController;
    QPointer<offline_exam::OfflineExamStartPage> examPage;
    QPointer<offline_exam::OfflineExamResultPage> resultPage;
    int resultPagesOpened = 0;
    QPointer<offline_exam::OfflineExamAnswerSheetPage> sheetPage;
    offline_exam::CourseHeaders sheetHeaders;
    std::vector<question_bank::QuestionInfoDialog> infoRequests;
    QPointer<offline_exam::OfflineExamResultSubListPage> subListPage;
    std::shared_ptr<offline_exam::OfflineExamResultListController> listController;
    QPointer<offline_exam::OfflineExamResultListPage> listPage;
};

} // namespace zendor::test
