/*
 * Manages a window's stack of modal routes and the floating widgets above them. The host is a
 * child of the window and watches it and the routes through an event filter, for resizing and
 * Escape. push() shows a route on top and moves the focus into it; its closed signal later removes
 * it, restores the focus and announces the result. Routes and floating widgets are held as
 * QPointers, so entries may turn null and are checked or purged before use.
 */
#include "core/widget/overlay_host.h"

#include "core/widget/first_focus.h"
#include "core/widget/overlay_route.h"
#include "core/widget/reading_order.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace zendor {
namespace {

const char* const kHostName = "zendor_overlay_host";

} // namespace

OverlayHost& OverlayHost::of(QWidget* context)
{
    Q_ASSERT(context);
    QWidget* window = context->window();
    // The lookup depends on the name set in the constructor and on the host being a direct child
    // of the window.
    if (auto* existing = window->findChild<OverlayHost*>(QLatin1String(kHostName), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new OverlayHost(window);
}

OverlayHost::OverlayHost(QWidget* window) : QObject(window), window_(window)
{
    setObjectName(QLatin1String(kHostName));
    window_->installEventFilter(this);
}

void OverlayHost::push(OverlayRoute* route)
{
    // Recorded first, because giving the new route the focus further down would lose the previous
    // holder.
    route->setReturnFocus(window_->focusWidget());
    route->setParent(window_);
    route->setGeometry(window_->rect());
    route->installEventFilter(this);
    routes_.append(route);
    connect(route, &OverlayRoute::closed, this, [this, route](const QVariant& result) {
        // The route leaves the list before the focus is restored, so that top() finds the one
        // beneath. Listeners hear of the closing last, when the host is consistent again.
        dropInputBegunBefore();
        removeRoute(route);
        restoreFocus(route);
        emit routeClosed(route, result);
    });
    route->show();
    route->raise();
    nameByTitle(*route);
    giveFirstFocus(*route);
    // Raising the route put it above the floating widgets, so they are lifted back over it.
    raiseFloating();
    emit routePushed(route);
}

OverlayRoute* OverlayHost::top() const
{
    // The list runs from bottom to top, so the search starts at its end.
    for (auto it = routes_.crbegin(); it != routes_.crend(); ++it) {
        if (*it && !(*it)->isClosed())
            return *it;
    }
    return nullptr;
}

int OverlayHost::routeCount() const
{
    int count = 0;
    for (const auto& route : routes_)
        count += (route && !route->isClosed()) ? 1 : 0;
    return count;
}

bool OverlayHost::holdsMessages() const
{
    // Any open route counts here, not just the top one.
    return std::any_of(routes_.cbegin(), routes_.cend(), [](const QPointer<OverlayRoute>& route) {
        return route && !route->isClosed() && route->options().holdsMessages;
    });
}

bool OverlayHost::popTop(const QVariant& result)
{
    OverlayRoute* route = top();
    if (!route)
        return false;
    route->close(result);
    return true;
}

bool OverlayHost::handleBack()
{
    OverlayRoute* route = top();
    // A route that stepped aside for a page it opened leaves back to that page.
    if (!route || route->isHidden())
        return false;
    // True is returned even if the route refuses to close, so the back action goes no further.
    route->handleBack();
    return true;
}

void OverlayHost::addFloating(QWidget* widget)
{
    widget->setParent(window_);
    floating_.append(widget);
    // setParent() hides a widget, so it has to be shown again.
    widget->show();
    widget->raise();
}

void OverlayHost::dropInputBegunBefore()
{
    earlierInput_.start();
}

void OverlayHost::raiseFloating()
{
    floating_.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
    // Raising in list order leaves the most recently added widget topmost.
    for (const auto& widget : floating_)
        widget->raise();
}

void OverlayHost::removeRoute(OverlayRoute* route)
{
    routes_.removeIf([route](const QPointer<OverlayRoute>& entry) { return entry.isNull() || entry == route; });
}

// Back to the control that had the focus before the route opened, when it can still take it;
// otherwise to the route now on top, or with none to the first stop of what the window shows
// (a sheet opened from a menu that closed meanwhile), never to a bare pane.
void OverlayHost::restoreFocus(OverlayRoute* closed)
{
    QWidget* previous = closed->returnFocus();
    OverlayRoute* next = top();
    const bool previousUsable =
        previous && previous->isVisible() && previous->isEnabled() && (!next || next->isAncestorOf(previous));
    if (previousUsable)
        previous->setFocus(Qt::OtherFocusReason);
    else if (next)
        giveFirstFocus(*next);
    else
        focusFirstStop(*window_, Qt::OtherFocusReason);
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        // Hidden routes are resized too, so they fit when they return. The event itself still goes
        // on to the window.
        for (const auto& route : routes_) {
            if (route)
                route->setGeometry(window_->rect());
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Consuming the key stops it from travelling on from a route to the window, where the same
        // press could act on a second route.
        if (handleBack())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zendor

#include "moc_overlay_host.cpp"
