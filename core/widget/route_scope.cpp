/*
 * Keeps one route's state holders and closes them together. Widgets find the scope by walking up
 * their parents, so it has to be a direct child object of the widget itself or of one above it.
 */
#include "core/widget/route_scope.h"

#include <QWidget>

#include <stdexcept>

namespace zendor {

RouteScope::RouteScope(ServiceLocator& locator, QObject* parent) : QObject(parent), locator_(locator)
{
}

RouteScope::~RouteScope()
{
    close();
}

RouteScope* RouteScope::of(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* scope = at->findChild<RouteScope*>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
    }
    return nullptr;
}

ServiceLocator& RouteScope::locatorOf(const QWidget* widget)
{
    RouteScope* scope = of(widget);
    if (!scope)
        throw std::logic_error("No route shows the widget whose services were asked for");
    return scope->locator();
}

ServiceLocator& RouteScope::locatorOf(const QWidget* widget, ServiceLocator* given)
{
    return given ? *given : locatorOf(widget);
}

void RouteScope::close()
{
    if (closed_)
        return;
    // Set before the loop, so a close() called back from a holder, or the destructor's after an
    // explicit one, returns at the check above.
    closed_ = true;
    for (const auto& [type, holder] : holders_)
        holder->close();
}

bool RouteScope::handleBack()
{
    if (!backHandler_ || closed_)
        return false;
    backHandler_();
    return true;
}

} // namespace zendor

#include "moc_route_scope.cpp"
