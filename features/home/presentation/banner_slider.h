#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/home/presentation/home_controller.h"

#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

class QHBoxLayout;
class QStackedLayout;

namespace zendor {
class PageIndicator;
class PageView;
} // namespace zendor

namespace zendor::home {

// What the auto-advance does at a tick.
namespace banner_tick {
struct cancel {};
struct stay {};
struct animateTo {
    int page = 0;
};
} // namespace banner_tick
using BannerTick = std::variant<banner_tick::cancel, banner_tick::stay, banner_tick::animateTo>;

// remembered: the banners of the last banner build (none before an answer); position: the
// pager's page with its fraction; answered: the last banner state heard is an answer or a
// failure (the holder's current state may be another section's by then). From the last banner it wraps to the first.
BannerTick decideBannerTick(std::optional<int> remembered, double position, bool answered);

// The dashboard's carousel of server banners: (screen width − 32) × 0.5624 high, each banner a
// rounded network picture opening its link, the page dots 8 px below. When first shown it asks
// for the banners; it advances every 5 s while shown.
class BannerSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAdvanceInterval{5000};
    static constexpr std::chrono::milliseconds kAdvanceDuration{400};
    static constexpr double kHeightRatio = 0.5624;
    static constexpr double kViewportFraction = 0.95;

    BannerSlider(std::shared_ptr<HomeController> controller, ServiceLocator& locator,
                 WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
    ~BannerSlider() override;

    [[nodiscard]] PageView* pager() const { return pager_; }
    [[nodiscard]] bool isAdvancing() const { return timer_ != nullptr; }
    [[nodiscard]] int dotCount() const;
    [[nodiscard]] int activeDot() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    [[nodiscard]] std::optional<int> bannerCount() const;
    [[nodiscard]] bool hasBannersToAdvance() const;
    void onState(const HomeState& state);
    void showBanners(const BannerListEntity& banners);
    void showDots(int index, int length);
    QWidget* buildBannerPage(const BannerEntity& banner);
    void startAdvancing();
    void advance();

    std::shared_ptr<HomeController> controller_;
    ServiceLocator& locator_;
    WidgetClock& clock_;
    QStackedLayout* area_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* retry_ = nullptr;
    PageView* pager_ = nullptr;
    QWidget* dotsBox_ = nullptr;
    QHBoxLayout* dotsRow_ = nullptr;
    std::vector<PageIndicator*> dots_;
    std::optional<std::vector<BannerEntity>> remembered_;
    std::unique_ptr<WidgetTimer> timer_;
    // The timer whose tick is running: a timer is not destroyed inside its own callback.
    std::unique_ptr<WidgetTimer> firing_;
    bool shownOnce_ = false;
    bool shown_ = false;
    bool bannersAnswered_ = false;
};

} // namespace zendor::home
