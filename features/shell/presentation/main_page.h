#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "core/widget/showcase_overlay.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace zendor::shell {

class MainAppBar;
class MainBottomBar;

// "/homePage": the signed-in user's shell. The app bar with the menu, the four section
// bodies (home, review, exams, results) behind the bottom bar, kept alive side by side. A
// tap on review, exams or results builds that body anew, also when it is already shown;
// home is never rebuilt. On opening it runs the start checks (the unfinished online exam, the
// kept answers sent again, the profile and wallet refreshed into the preferences), and while
// the first-run flag stands, each build plays the tour (one at a time).
class MainPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 4;

    explicit MainPage(ServiceLocator& locator, WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    MainAppBar* appBar() const { return appBar_; }
    MainBottomBar* bottomBar() const { return bottomBar_; }
    int selectedTab() const;
    QWidget* body(int index) const;
    ShowcaseOverlay* showcase() const { return showcase_; }

    void selectTab(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBody(int index);
    void runStartChecks();
    void scheduleShowcase();
    void startShowcaseIfDue();
    void openSideMenu();

    ServiceLocator& locator_;
    WidgetClock& clock_;
    MainAppBar* appBar_;
    QStackedWidget* bodies_;
    MainBottomBar* bottomBar_;
    QPointer<ShowcaseOverlay> showcase_;
    bool showcaseScheduled_ = false;
};

} // namespace zendor::shell
