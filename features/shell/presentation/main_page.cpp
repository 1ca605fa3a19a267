/*
 * Assembles the shell page from an app bar, a stack of four section bodies and a bottom bar, and
 * keeps the stack and the bar on the same index. Taps on the bottom bar go to selectTab, which
 * rebuilds every section except home before showing it. The first-run tour is started in steps:
 * scheduleShowcase sets a flag and posts a timer, and startShowcaseIfDue plays the tour once the
 * page is visible. While the flag is set, showEvent posts the timer again for a page that was
 * built hidden.
 */
#include "features/shell/presentation/main_page.h"

#include "core/app/start_checks.h"
#include "core/storage/app_preferences.h"
#include "core/widget/icon_button.h"
#include "core/widget/screen_size.h"
#include "core/widget/showcase_overlay.h"
#include "core/widget/theme/app_spacing.h"
#include "features/home/api/routes.h"
#include "features/shell/presentation/main_app_bar.h"
#include "features/shell/presentation/main_bottom_bar.h"
#include "features/shell/presentation/main_showcase.h"
#include "features/shell/presentation/section_body.h"
#include "features/shell/presentation/section_pages.h"
#include "features/shell/presentation/side_menu.h"

#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zendor::shell {
namespace {

// The values double as positions in the stack and in the bottom bar, so their order must match
// bottomBarEntries() and their number must match kTabCount.
enum Tab { homeTab, reviewTab, examTab, resultTab };

std::vector<BottomBarEntry> bottomBarEntries()
{
    return {
        {QStringLiteral("خانه"), QStringLiteral("assets/images/ic_home_off.svg"),
         QStringLiteral("assets/images/ic_home_on.svg")},
        {QStringLiteral("مرور تست"), QStringLiteral("assets/images/ic_review_off.svg"),
         QStringLiteral("assets/images/ic_review_on.svg"), false},
        {QStringLiteral("آزمون"), QStringLiteral("assets/images/ic_exam_off.svg"),
         QStringLiteral("assets/images/ic_exam_on.svg")},
        {QStringLiteral("نتایج آزمون"), QStringLiteral("assets/images/ic_result_off.svg"),
         QStringLiteral("assets/images/ic_result_on.svg")},
    };
}

} // namespace

MainPage::MainPage(ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : QWidget(parent),
      locator_(locator),
      clock_(clock),
      appBar_(new MainAppBar(this)),
      bodies_(new QStackedWidget(this)),
      bottomBar_(new MainBottomBar(bottomBarEntries(), this))
{
    setObjectName(QStringLiteral("homePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    column->addWidget(appBar_);
    column->addWidget(bodies_, 1);
    column->addWidget(bottomBar_);
    // Bodies are added in tab order, which makes the stack position equal to the tab number that
    // body() and selectTab() rely on.
    for (int index = 0; index < kTabCount; ++index)
        bodies_->addWidget(buildBody(index));

    connect(bottomBar_, &MainBottomBar::itemTapped, this, &MainPage::selectTab);
    connect(appBar_, &MainAppBar::menuRequested, this, &MainPage::openSideMenu);
    runStartChecks();
    scheduleShowcase();
}

int MainPage::selectedTab() const
{
    return bodies_->currentIndex();
}

QWidget* MainPage::body(int index) const
{
    return bodies_->widget(index);
}

// Returns a new body for the tab; the default case serves home. The section pages are created
// without a parent, and the stack takes ownership when the body is inserted.
QWidget* MainPage::buildBody(int index)
{
    switch (index) {
    case reviewTab:
        return new ReviewPage(locator_, clock_);
    case examTab:
        return new ExamTabsPage(locator_, clock_);
    case resultTab:
        return new ExamResultsTabsPage(locator_, clock_);
    default:
        return sectionBodyInOwnScope(routes::dashboardBody, locator_);
    }
}

// Ignores an index outside 0 to 3. The bottom bar is set from here as well, so a call from code
// and a tap have the same result.
void MainPage::selectTab(int index)
{
    if (index < 0 || index >= kTabCount)
        return;
    if (index != homeTab) {
        QWidget* old = bodies_->widget(index);
        // The new body enters at the old one's position and pushes it one place on. For review
        // (1), the old body moves to 2 and exam to 3; removing the old body then puts exam back at
        // 2.
        bodies_->insertWidget(index, buildBody(index));
        bodies_->removeWidget(old);
        // removeWidget does not delete the widget. Deferred deletion lets any handler of the old
        // body that is still on the call stack return first.
        old->deleteLater();
    }
    bodies_->setCurrentIndex(index);
    bottomBar_->setCurrentIndex(index);
    scheduleShowcase();
}

void MainPage::runStartChecks()
{
    startChecks(locator_).runAll(*this, locator_);
}

// Does nothing while a tour is pending or open, or once the first-run flag is cleared, so repeated
// tab taps do not pile up tours.
void MainPage::scheduleShowcase()
{
    if (showcaseScheduled_ || showcase_ || !locator_.get<AppPreferences>()->firstTimeInApp())
        return;
    showcaseScheduled_ = true;
    // A zero timer fires only after control returns to the event loop, so the constructor or tab
    // change finishes first. With this as its context, it is dropped if the page is destroyed.
    QTimer::singleShot(0, this, &MainPage::startShowcaseIfDue);
}

void MainPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The earlier timer may have run while the page was hidden and left the flag set. If both
    // timers are still waiting, the first to start clears the flag and the second returns early.
    if (showcaseScheduled_)
        QTimer::singleShot(0, this, &MainPage::startShowcaseIfDue);
}

void MainPage::startShowcaseIfDue()
{
    // The tour points at controls on screen: a page built hidden waits to be shown.
    if (!showcaseScheduled_ || !isVisible())
        return;
    showcaseScheduled_ = false;
    const auto preferences = locator_.get<AppPreferences>();
    // Checked again because the preference or the overlay may have changed since the tour was
    // scheduled.
    if (showcase_ || !preferences->firstTimeInApp())
        return;
    const MainShowcaseTargets targets{
        .menuButton = appBar_->menuButton(),
        .tabIcons = {bottomBar_->icon(0), bottomBar_->icon(1), bottomBar_->icon(2), bottomBar_->icon(3)}};
    showcase_ = startMainShowcase(this, mainShowcaseSteps(targets, static_cast<int>(ScreenSize::width())));
    // However the user leaves the tour (its buttons, back, Escape), it has been seen and never
    // plays again; closed for a page change, it plays at the next build.
    connect(showcase_, &ShowcaseOverlay::closed, this, [preferences](const QVariant& result) {
        if (result.isValid())
            preferences->setFirstTimeInApp(false);
    });
}

void MainPage::openSideMenu()
{
    showSideMenu(*this, {.locator = &locator_});
}

} // namespace zendor::shell

#include "moc_main_page.cpp"
