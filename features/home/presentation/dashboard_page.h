/*
 * Declares the widget that presents a HomeController's states. It shares ownership of the
 * controller but holds the locator and the clock by reference, so both must outlive it. The state
 * handlers take a whole HomeState, because one union carries the states of every section. Two
 * private operations return tasks, and their parameters are passed so that they stay valid across
 * a suspension.
 */
#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/home/presentation/home_controller.h"
#include "features/question_bank/api/domain/package_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace zendor {
class LoadingIndicator;
} // namespace zendor

namespace zendor::catalogue {
class PackageDetailsDialog;
} // namespace zendor::catalogue

namespace zendor::home {

class BannerSlider;

// The home tab: the package search entry and three shortcut tiles, the banner slider, the
// user's subscriptions and the suggested packages, in one scroll view. A drag down at its top,
// F5 or the refresh button reloads all three sections; the indicator stays until each of them
// has answered.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(std::shared_ptr<HomeController> controller, ServiceLocator& locator,
                           WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
    // Declared here and defined out of line because PullToRefresh is incomplete in this header,
    // and unique_ptr needs the full type to delete it.
    ~DashboardPage() override;

    // Returns a reference to the page's own pointer; copy it to keep the controller alive beyond
    // the page.
    [[nodiscard]] const std::shared_ptr<HomeController>& controller() const { return controller_; }
    [[nodiscard]] BannerSlider* bannerSlider() const { return slider_; }
    [[nodiscard]] QWidget* suggestedSection() const { return suggested_; }
    [[nodiscard]] QWidget* subscriptionsStrip() const { return subscriptions_; }
    [[nodiscard]] QScrollArea* scrollArea() const { return scroll_; }
    [[nodiscard]] bool isRefreshing() const { return refreshing_; }

    void refresh();
    void openDetails(const question_bank::PackagePtr& package);
    void buy(catalogue::PackageDetailsDialog& dialog);
    void toggleCart(catalogue::PackageDetailsDialog& dialog);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSubscriptionsStrip();
    QWidget* buildSuggestedTitle();
    void push(const QString& route);
    void onSuggestedState(const HomeState& state);
    void showSuggestedPackages(const question_bank::PackagesListEntity& packages);
    void onSubscriptionsState(const HomeState& state);
    void showSubscriptions(const std::vector<store::MySubscriptionsListDataEntity>& subscriptions);
    void placeRefreshIndicator();
    // The package comes by value, so a coroutine body keeps its own copy while suspended instead
    // of a reference into the caller.
    GuardedTask<> changeCart(question_bank::PackagePtr package);
    // Static, so the task holds no this pointer. The QPointer turns null when the page is
    // destroyed, which lets the code after a wait notice that; loads is owned by the task itself.
    static GuardedTask<> finishRefresh(QPointer<DashboardPage> page, GuardedTask<> loads);

    class PullToRefresh;

    std::shared_ptr<HomeController> controller_;
    ServiceLocator& locator_;
    WidgetClock& clock_;
    QScrollArea* scroll_ = nullptr;
    BannerSlider* slider_ = nullptr;
    QWidget* suggested_ = nullptr;
    QVBoxLayout* suggestedLayout_ = nullptr;
    QWidget* subscriptions_ = nullptr;
    QVBoxLayout* subscriptionRows_ = nullptr;
    LoadingIndicator* refreshIndicator_ = nullptr;
    std::unique_ptr<PullToRefresh> pull_;
    bool shownOnce_ = false;
    bool refreshing_ = false;
};

} // namespace zendor::home
