#pragma once

#include "core/app/navigation/route_definition.h"

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace zendor {

class AppController;
class AppNavigator;
class DeepLinkService;
class NavigatorKey;
class PlatformMessenger;
class ServiceLocator;
struct AppState;

struct AppRootOptions {
    // Where AppController and AppPreferences come from; the process locator when null.
    ServiceLocator* locator = nullptr;
    // The deep-link plugin's messenger; no links are handled without one.
    PlatformMessenger* messenger = nullptr;
    // The route table; the application's own when empty. Give hasRoute with it: links open
    // only routes it names, and it too is the application's table when empty.
    RouteGenerator generateRoute;
    RouteLookup hasRoute;
    // The key the navigator is attached to; mainNavigatorKey when null.
    NavigatorKey* navigatorKey = nullptr;
};

// The root component: the theme chosen by AppController's state (or the stored "appTheme"),
// fa_IR and right to left, the navigator starting at "/" inside the push-token wrapper, and
// the payment return links. A theme change restyles every open page over 200 ms and keeps
// the whole navigation stack.
class AppRoot : public QWidget {
    Q_OBJECT
public:
    explicit AppRoot(AppRootOptions options = {}, QWidget* parent = nullptr);
    ~AppRoot() override;

    // The AppController of the root above context (or of the main navigator's root).
    static AppController* controllerOf(const QWidget* context);

    AppController& controller() const { return *controller_; }
    AppNavigator* navigator() const { return navigator_; }

private:
    void build(const AppState& state);
    void applyTheme(const AppState& state);
    QCoro::Task<> initDeepLinks();
    // Not a coroutine, so the handler is built outside any co_await.
    QCoro::Task<> listenForLinks();

    ServiceLocator& locator_;
    NavigatorKey& navigatorKey_;
    std::shared_ptr<AppController> controller_;
    AppNavigator* navigator_;
    const RouteLookup hasRoute_;
    std::unique_ptr<DeepLinkService> deepLinks_;
    bool listeningToLinks_ = false;
};

} // namespace zendor
