/*
 * Resolves a route to its registered page and builds it in a given scope or in a new one that the
 * body then owns.
 */
#include "features/shell/presentation/section_body.h"

#include "core/app/navigation/app_router.h"
#include "core/widget/route_scope.h"

#include <QWidget>

#include <memory>

namespace zendor::shell {

QWidget* sectionBody(const QString& route, RouteScope& scope)
{
    return AppRouter::applicationPage({route, {}})(scope);
}

QWidget* sectionBodyInOwnScope(const QString& route, ServiceLocator& locator)
{
    auto scope = std::make_unique<RouteScope>(locator);
    QWidget* body = sectionBody(route, *scope);
    // Ownership passes from the unique_ptr to the body, so deleting the body deletes the scope.
    scope.release()->setParent(body);
    return body;
}

} // namespace zendor::shell
