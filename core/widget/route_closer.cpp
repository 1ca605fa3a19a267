/*
 * Offers the request to the window's overlays first and to the registered page closer second, so a
 * page stays while an overlay takes it.
 */
#include "core/widget/route_closer.h"

#include "core/widget/overlay_host.h"
#include "core/widget/routes_log.h"

#include <QLoggingCategory>

namespace zendor {
namespace {

PageRouteCloser& pageRouteCloser()
{
    // Built on first use; until a closer is set it is empty and tests false.
    static PageRouteCloser closer;
    return closer;
}

} // namespace

void setPageRouteCloser(PageRouteCloser closer)
{
    pageRouteCloser() = std::move(closer);
}

bool closeCurrentRoute(QWidget* context, const QVariant& result)
{
    if (OverlayHost::of(context).popTop(result))
        return true;
    if (pageRouteCloser())
        return pageRouteCloser()(context, result);
    qCWarning(lcRoutes) << "no route to close";
    return false;
}

} // namespace zendor
