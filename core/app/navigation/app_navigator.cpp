#include "core/app/navigation/app_navigator.h"

#include "core/app/navigation/main_navigator_key.h"
#include "core/app/navigation/page_transition.h"
#include "core/base/guarded_zone.h"
#include "core/utils/freed_memory.h"
#include "core/widget/first_focus.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/reading_order.h"
#include "core/widget/route_closer.h"
#include "core/widget/route_scope.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QKeyEvent>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zendor {
namespace {

// A result that is delivered exactly once: with the closing value, or none when its owner goes.
class RouteResult {
public:
    RouteResult() { promise_->start(); }
    RouteResult(const RouteResult&) = delete;
    RouteResult& operator=(const RouteResult&) = delete;
    ~RouteResult() { complete({}); }

    void complete(const QVariant& value)
    {
        if (completed_)
            return;
        completed_ = true;
        promise_->addResult(value);
        promise_->finish();
    }
    QFuture<QVariant> future() const { return promise_->future(); }

private:
    std::shared_ptr<QPromise<QVariant>> promise_ = std::make_shared<QPromise<QVariant>>();
    bool completed_ = false;
};

// What a left page held goes back to the system after the turn that deletes it, so all of it
// is freed by then.
void returnMemoryWhenGone(QWidget& content)
{
    QObject::connect(&content, &QObject::destroyed, [] { QTimer::singleShot(0, &returnFreedMemory); });
}

} // namespace

struct AppNavigator::PageRoute {
    RouteSettings settings;
    QPointer<QWidget> content;
    QPointer<RouteScope> scope;
    RouteResult result;
    // Where the focus was inside the page when another covered it, to return there.
    QPointer<QWidget> coveredFocus;

    // The route has left the navigator: its holders close and its caller gets the value.
    void complete(const QVariant& value)
    {
        if (scope)
            scope->close();
        result.complete(value);
    }
};

AppNavigator::AppNavigator(RouteGenerator generate, QWidget* parent) : QWidget(parent), generate_(std::move(generate))
{
    setObjectName(QStringLiteral("appNavigator"));
    // It takes the focus for the keys that reach the window, but is no Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    // A control that goes under the focus (a page's rows rebuilt) would leave the keys with
    // nothing: Escape and Tab would reach no page.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && !now && isAncestorOf(old))
            QTimer::singleShot(0, this, [this] { keepFocusOnPage(); });
    });
}

// With nothing focused in the active window, the page on top gives the focus to its first stop
// (a dialog or sheet above it keeps its own).
void AppNavigator::keepFocusOnPage()
{
    const OverlayRoute* over = OverlayHost::of(this).top();
    if (!isActiveWindow() || QApplication::focusWidget() || (over && over->isVisible()))
        return;
    if (QWidget* page = currentContent())
        giveFirstFocus(*page);
}

AppNavigator::~AppNavigator()
{
    for (const RouteHandle& route : stack_)
        route->complete({});
}

AppNavigator* AppNavigator::of(const QWidget* context)
{
    for (const QWidget* at = context; at; at = at->parentWidget()) {
        if (auto* navigator = qobject_cast<AppNavigator*>(const_cast<QWidget*>(at)))
            return navigator;
    }
    return nullptr;
}

void AppNavigator::installAsPageRouteCloser()
{
    setPageRouteCloser([](QWidget* context, const QVariant& result) {
        AppNavigator* navigator = AppNavigator::of(context);
        if (!navigator)
            navigator = mainNavigatorKey.currentState();
        if (!navigator)
            return false;
        // From inside a page, that page (and nothing once it has left); from elsewhere, the top.
        if (navigator->isAncestorOf(context))
            return navigator->closePage(context, result);
        return navigator->popPage(result);
    });
}

AppNavigator::RouteHandle AppNavigator::build(const RouteSettings& settings)
{
    try {
        RouteDefinition definition = generate_(settings);
        ServiceLocator& locator = definition.locator ? *definition.locator : ServiceLocator::instance();
        auto scope = std::make_unique<RouteScope>(locator);
        QWidget* content = definition.build(*scope);
        content->setParent(this);
        content->hide();
        scope->setParent(content);
        auto route = std::make_shared<PageRoute>();
        route->settings = std::move(definition.settings);
        route->content = content;
        route->scope = scope.release();
        return route;
    } catch (...) {
        // A wrong argument is the caller's fault: nothing is pushed, the zone logs it.
        reportZoneError(std::current_exception());
        return nullptr;
    }
}

void AppNavigator::pushNamed(const QString& name, std::any arguments)
{
    if (RouteHandle route = build(RouteSettings{name, std::move(arguments)})) {
        stack_.push_back(route);
        present(route, {});
    }
}

QCoro::Task<QVariant> AppNavigator::pushNamedForResult(QString name, std::any arguments)
{
    RouteHandle route = build(RouteSettings{std::move(name), std::move(arguments)});
    if (!route)
        co_return QVariant();
    QFuture<QVariant> result = route->result.future();
    stack_.push_back(route);
    present(route, {});
    route.reset();
    co_return co_await result;
}

void AppNavigator::pushReplacementNamed(const QString& name, std::any arguments, const QVariant& result)
{
    RouteHandle route = build(RouteSettings{name, std::move(arguments)});
    if (!route)
        return;
    std::vector<RouteHandle> replaced;
    if (!stack_.empty()) {
        closeOverlays();
        replaced.push_back(stack_.back());
        stack_.pop_back();
        replaced.back()->complete(result);
    }
    stack_.push_back(route);
    present(route, std::move(replaced));
}

void AppNavigator::pushNamedAndRemoveUntil(const QString& name, const RoutePredicate& stays, std::any arguments)
{
    RouteHandle route = build(RouteSettings{name, std::move(arguments)});
    if (!route)
        return;
    std::vector<RouteHandle> removed;
    while (!stack_.empty() && !(stays && stays(stack_.back()->settings))) {
        if (removed.empty())
            closeOverlays();
        removed.push_back(stack_.back());
        stack_.pop_back();
        removed.back()->complete({});
    }
    stack_.push_back(route);
    present(route, std::move(removed));
}

bool AppNavigator::pop(const QVariant& result)
{
    if (OverlayHost::of(this).popTop(result))
        return true;
    return popPage(result);
}

bool AppNavigator::popPage(const QVariant& result)
{
    if (!canPop())
        return false;
    RouteHandle route = stack_.back();
    stack_.pop_back();
    leave(route, result);
    return true;
}

std::vector<AppNavigator::RouteHandle>::iterator AppNavigator::routeHolding(const QWidget* page)
{
    return std::find_if(stack_.begin(), stack_.end(), [page](const RouteHandle& route) {
        return page && route->content && (route->content == page || route->content->isAncestorOf(page));
    });
}

bool AppNavigator::closePage(const QWidget* page, const QVariant& result)
{
    const auto found = routeHolding(page);
    if (found == stack_.end() || !canPop())
        return false;
    if (std::next(found) == stack_.end())
        return popPage(result);
    // A covered page leaves at once, unseen; the top page stays the top.
    const RouteHandle route = *found;
    stack_.erase(found);
    route->complete(result);
    emit routesChanged();
    discard(route->content);
    return true;
}

bool AppNavigator::replacePage(const QWidget* page, const QString& name, std::any arguments, const QVariant& result)
{
    const auto found = routeHolding(page);
    if (found == stack_.end())
        return false;
    if (std::next(found) == stack_.end()) {
        pushReplacementNamed(name, std::move(arguments), result);
        return true;
    }
    const RouteHandle route = build(RouteSettings{name, std::move(arguments)});
    if (!route)
        return false;
    const RouteHandle replaced = std::exchange(*found, route);
    replaced->complete(result);
    route->content->setGeometry(rect());
    emit routesChanged();
    discard(replaced->content);
    return true;
}

bool AppNavigator::canPop() const
{
    return stack_.size() > 1;
}

void AppNavigator::leavePage(const QWidget& page, const QString& fallbackRoute)
{
    if (canPop())
        closePage(&page);
    else
        pushReplacementNamed(fallbackRoute);
}

QCoro::Task<QVariant> AppNavigator::showOverlay(QPointer<OverlayRoute> route)
{
    auto result = std::make_shared<RouteResult>();
    connect(route, &OverlayRoute::closed, route, [result](const QVariant& value) { result->complete(value); });
    connect(route, &QObject::destroyed, this, [result] { result->complete({}); });
    QFuture<QVariant> future = result->future();
    OverlayHost::of(this).push(route);
    result.reset();
    co_return co_await future;
}

QList<RouteSettings> AppNavigator::routes() const
{
    QList<RouteSettings> settings;
    for (const RouteHandle& route : stack_)
        settings.append(route->settings);
    return settings;
}

QStringList AppNavigator::routeNames() const
{
    QStringList names;
    for (const RouteHandle& route : stack_)
        names.append(route->settings.name);
    return names;
}

const RouteSettings* AppNavigator::currentRoute() const
{
    return stack_.empty() ? nullptr : &stack_.back()->settings;
}

QWidget* AppNavigator::currentContent() const
{
    return stack_.empty() ? nullptr : stack_.back()->content.data();
}

RouteScope* AppNavigator::currentScope() const
{
    return stack_.empty() ? nullptr : stack_.back()->scope.data();
}

void AppNavigator::present(const RouteHandle& route, std::vector<RouteHandle> leavingBelow)
{
    Q_ASSERT_X(!stack_.empty() && stack_.back() == route, "AppNavigator", "the route shown is the top one");
    if (stack_.size() > 1) {
        PageRoute& covered = *stack_[stack_.size() - 2];
        QWidget* focused = QApplication::focusWidget();
        covered.coveredFocus = focused && covered.content && covered.content->isAncestorOf(focused) ? focused : nullptr;
    }
    QWidget* content = route->content;
    content->setGeometry(rect());
    content->show();
    content->raise();
    giveFirstFocus(*content);
    emit routesChanged();

    const QPointer<AppNavigator> self(this);
    auto finished = [self, leavingBelow = std::move(leavingBelow)] {
        for (const RouteHandle& gone : leavingBelow)
            discard(gone->content);
        if (self)
            self->hideCovered();
    };
    if (transitionsEnabled_ && isVisible())
        playPageTransition(content, PageTransitionDirection::entering, std::move(finished));
    else
        finished();
}

void AppNavigator::leave(const RouteHandle& route, const QVariant& result)
{
    OverlayHost::of(this).dropInputBegunBefore();
    route->complete(result);
    if (!stack_.empty()) {
        PageRoute& uncovered = *stack_.back();
        QWidget* below = uncovered.content;
        below->setGeometry(rect());
        below->show();
        QWidget* focus = uncovered.coveredFocus;
        if (focus && focus->isVisibleTo(below) && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
        else
            giveFirstFocus(*below);
    }
    emit routesChanged();
    QWidget* content = route->content;
    if (!content)
        return;
    content->raise();
    if (transitionsEnabled_ && isVisible()) {
        returnMemoryWhenGone(*content);
        playPageTransition(content, PageTransitionDirection::leaving, [content] { content->deleteLater(); });
    } else {
        discard(content);
    }
}

void AppNavigator::discard(QWidget* content)
{
    if (!content)
        return;
    // A page removed while it still enters: its transition ends now, so what it was to release
    // (the pages it replaced) is released and not lost with it.
    finishPageTransition(content);
    returnMemoryWhenGone(*content);
    content->deleteLater();
}

void AppNavigator::closeOverlays()
{
    OverlayHost& host = OverlayHost::of(this);
    while (host.popTop()) {
    }
}

void AppNavigator::hideCovered()
{
    // Covered pages stay alive but hidden; the top one and any page still moving stay shown.
    for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
        QWidget* content = stack_[i]->content;
        if (content && !content->graphicsEffect() && !stack_.back()->content->graphicsEffect())
            content->hide();
    }
}

void AppNavigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (const RouteHandle& route : stack_) {
        if (route->content)
            route->content->setGeometry(rect());
    }
}

// An open dialog or sheet takes the back action before the page under it.
bool AppNavigator::handleBack()
{
    if (OverlayHost::of(this).handleBack())
        return true;
    RouteScope* scope = currentScope();
    return (scope && scope->handleBack()) || popPage();
}

// Tab from inside the top page goes round its controls in reading order.
bool AppNavigator::focusNextPrevChild(bool next)
{
    QWidget* page = currentContent();
    if (!page)
        return QWidget::focusNextPrevChild(next);
    focusNextStop(*page, next);
    return true;
}

void AppNavigator::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && handleBack()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zendor

#include "moc_app_navigator.cpp"
