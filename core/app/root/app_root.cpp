/*
 * Builds the root widget: the navigator is attached to its key and laid out, the theme is applied,
 * the first route is pushed and link handling starts. Later controller states go through build,
 * which restyles the window and starts the notification-launch hook again. Link handling runs in a
 * detached coroutine that can outlast the widget, so it checks a QPointer before using the root.
 * The navigator wrapper is read once, in the constructor, so the hooks must be filled in by then.
 */
#include "core/app/root/app_root.h"

#include "core/app/deep_links/deep_link_service.h"
#include "core/app/deep_links/purchase_link.h"
#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/app_router.h"
#include "core/app/navigation/core_routes.h"
#include "core/app/navigation/main_navigator_key.h"
#include "core/app/navigation/navigator_logout.h"
#include "core/app/root/app_controller.h"
#include "core/app/root/app_root_hooks.h"
#include "core/app/root/theme_cross_fade.h"
#include "core/base/detached_task.h"
#include "core/base/guarded_zone.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zendor {
AppRootHooks& appRootHooks()
{
    static AppRootHooks hooks;
    return hooks;
}

// controller_ is looked up through locator_, so locator_ must stay declared before it in the
// class.
AppRoot::AppRoot(AppRootOptions options, QWidget* parent)
    : QWidget(parent),
      locator_(options.locator ? *options.locator : ServiceLocator::instance()),
      navigatorKey_(options.navigatorKey ? *options.navigatorKey : mainNavigatorKey),
      controller_(locator_.get<AppController>()),
      navigator_(new AppNavigator(options.generateRoute ? std::move(options.generateRoute)
                                                        : RouteGenerator(&AppRouter::generateRoute))),
      hasRoute_(options.hasRoute ? std::move(options.hasRoute) : RouteLookup(&AppRouter::hasApplicationRoute))
{
    setObjectName(QStringLiteral("appRoot"));
    setLocale(QLocale(QLocale::Persian, QLocale::Iran));
    setLayoutDirection(Qt::RightToLeft);

    navigatorKey_.attach(navigator_);
    AppNavigator::installAsPageRouteCloser();
    installLogoutNavigator(std::make_shared<NavigatorLogout>(navigatorKey_));

    const AppRootHooks& hooks = appRootHooks();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    // navigator_ is made without a parent; the layout adopts it here unless the wrapper does.
    layout->addWidget(hooks.wrapNavigator ? hooks.wrapNavigator(navigator_) : navigator_);

    controller_->listen(this, [this](const AppState& state) { build(state); });
    // Runs before the first push, so the first page is created under the chosen theme.
    build(controller_->state());
    navigator_->pushNamed(routes::initial);

    if (options.messenger) {
        deepLinks_ = std::make_unique<DeepLinkService>(*options.messenger);
        startDetached(initDeepLinks());
    }
}

AppRoot::~AppRoot()
{
    // The flag also proves that deepLinks_ exists, as it stays null without a messenger.
    if (listeningToLinks_)
        deepLinks_->cancel();
}

AppController* AppRoot::controllerOf(const QWidget* context)
{
    for (const QWidget* at = context; at; at = at->parentWidget()) {
        if (const auto* root = qobject_cast<const AppRoot*>(at))
            return root->controller_.get();
    }
    const QWidget* mainContext = mainNavigatorKey.currentContext();
    // Comparing with context ends the recursion: the second call starts at mainContext itself and
    // returns null if no root is above it.
    return mainContext && mainContext != context ? controllerOf(mainContext) : nullptr;
}

void AppRoot::build(const AppState& state)
{
    applyTheme(state);
    if (const auto& launch = appRootHooks().handleNotificationLaunch) {
        try {
            startDetached(launch());
        } catch (...) {
            // A hook that throws before returning its task is reported here, so construction or
            // the state change carries on.
            reportZoneError(std::current_exception());
        }
    }
}

void AppRoot::applyTheme(const AppState& state)
{
    const ThemeMode mode = state.theme ? *state.theme : locator_.get<AppPreferences>()->appTheme();
    AppThemeProvider& provider = AppThemeProvider::instance();
    if (mode == provider.theme().mode())
        return;
    // The old look fades out over the restyled window; no page is rebuilt or removed.
    if (isVisible())
        ThemeCrossFade::start(window());
    // start() takes its picture at once, so the mode may change only after it; the other way
    // round, the fade would begin from the new look.
    provider.setMode(mode);
}

QCoro::Task<> AppRoot::initDeepLinks()
{
    const QPointer<AppRoot> self(this);
    try {
        if (const std::optional<QUrl> initial = co_await deepLinks_->getInitialAppLink())
            qDebug("getInitialAppLink: %s", qPrintable(initial->toString()));
    } catch (...) {
        // The launching link is only logged; failing to read it must not stop later links.
        reportZoneError(std::current_exception());
    }
    // The root may have been destroyed during the wait, and listenForLinks uses its members.
    if (!self)
        co_return;
    co_await listenForLinks();
}

QCoro::Task<> AppRoot::listenForLinks()
{
    // Set before listening begins, so the destructor cancels even while the returned task is
    // pending.
    listeningToLinks_ = true;
    const QPointer<AppRoot> self(this);
    NavigatorKey& key = navigatorKey_;
    // The handler captures the key by reference, so the key must outlive it. The login state is
    // read anew for each link.
    return deepLinks_->listen([self, &key, hasRoute = hasRoute_](const QUrl& link) {
        if (self)
            handlePurchaseLink(link, key, hasRoute, self->locator_.get<AppPreferences>()->isLoggedIn());
    });
}

} // namespace zendor

#include "moc_app_root.cpp"
