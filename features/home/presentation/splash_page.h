#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/home/presentation/splash_controller.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zendor {
class AppNavigator;
class AppPreferences;
class LottieView;
} // namespace zendor

namespace zendor::home {

struct SplashPageOptions {
    // The connectivity flag at start; the shared ConnectivityService's when empty.
    std::function<bool()> isOnline;
    // The preferences that decide the start route.
    std::shared_ptr<AppPreferences> preferences;
    WidgetClock* clock = nullptr;
    QString logoAsset = QStringLiteral("assets/json/anim_logo.json");

    // The application's: its preferences, the rest as above.
    static SplashPageOptions from(ServiceLocator& locator);
};

// The first page: the logo animation and the slogans while the force-update answer comes,
// then the start route. It never stays without a way on: offline it moves on at once, and
// once the answer is in it waits only until the logo is done or its time is over.
class SplashPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSloganDelay{1500};
    static constexpr std::chrono::milliseconds kSloganDuration{1500};
    static constexpr std::chrono::milliseconds kPollInterval{200};
    // How long the logo may take when its animation cannot be played.
    static constexpr std::chrono::milliseconds kLogoFallbackTime{3000};

    SplashPage(std::shared_ptr<SplashController> controller, SplashPageOptions options, QWidget* parent = nullptr);
    ~SplashPage() override;

    bool logoAnimationCompleted() const { return logoAnimationCompleted_; }
    QWidget* retryArea() const { return retryArea_; }

    // "/homePage" when signed in, else "/introPage" on a first run, else "/loginPage". The files
    // set aside at start (the preferences, the kept answers) are told over it, and so is a
    // sign-in the credential store did not keep. When the store did not answer for a sign-in,
    // the splash asks first: read it again, or sign in again.
    static QString startRoute(AppPreferences& preferences);

private:
    void build();
    void startSlogans();
    void onState(const SplashState& state);
    void showRetry(bool visible);
    void startPolling();
    void poll();
    bool logoTimeIsOver() const;
    void navigateToStartRoute();
    void navigateTo(const QString& route);
    void askAboutTheCredentialStore();
    GuardedTask<void> readTheCredentialStoreAgain();

    std::shared_ptr<SplashController> controller_;
    SplashPageOptions options_;
    WidgetClock& clock_;
    LottieView* logo_ = nullptr;
    QWidget* slogans_ = nullptr;
    QWidget* retryArea_ = nullptr;
    QWidget* retryButton_ = nullptr;
    bool logoAnimationCompleted_ = false;
    std::chrono::milliseconds logoDeadline_{0};
    std::unique_ptr<WidgetTimer> sloganTimer_;
    std::unique_ptr<WidgetTimer> pollTimer_;
    std::unique_ptr<WidgetTimer> offlineTimer_;
    bool navigated_ = false;
    bool askingAboutTheStore_ = false;
};

} // namespace zendor::home
