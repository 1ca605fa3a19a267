/*
 * Turns a pushed name and argument into a route ready to install. The name picks a row, the row
 * reads the argument and returns a page builder, and generate adds the wrapper around whatever
 * that builder later creates. The static functions do the same through one process-wide router
 * over the application's rows.
 */
#include "core/app/navigation/app_router.h"

#include "core/app/app_modules.h"
#include "core/app/navigation/connectivity_wrapper.h"
#include "core/base/service_locator.h"
#include "core/widget/route_scope.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QVBoxLayout>

#include <algorithm>

namespace zendor {

AppRouter::AppRouter(std::vector<RouteRow> rows, ServiceLocator& locator, PageWrapper wrap)
    : rows_(std::move(rows)), locator_(locator), wrap_(std::move(wrap))
{
}

namespace {

const AppRouter& applicationRouter()
{
    // Built on the first call and kept, so the rows are fixed from then on. The constructor takes
    // them by value, which copies them before the temporary table is gone.
    static const AppRouter router(appRouteTable().rows(), ServiceLocator::instance(),
                                  [](QWidget* page) { return new ConnectivityWrapper(page); });
    return router;
}

} // namespace

std::vector<RouteRow>::const_iterator AppRouter::findRow(const QString& name) const
{
    // If two rows share a name, the first one added wins.
    return std::find_if(rows_.begin(), rows_.end(), [&](const RouteRow& candidate) { return candidate.name == name; });
}

bool AppRouter::hasRoute(const QString& name) const
{
    return findRow(name) != rows_.end();
}

PageBuilder AppRouter::page(const RouteSettings& settings) const
{
    const auto row = findRow(settings.name);
    // An unknown name is not an error: its argument is ignored, and the name is copied because the
    // builder runs later.
    if (row == rows_.end())
        return [name = settings.name](RouteScope&) { return undefinedRoutePage(name); };
    // Read before anything is built, so a wrong argument leaves nothing behind.
    return row->page(RouteArguments(settings.name, settings.arguments));
}

RouteDefinition AppRouter::generate(const RouteSettings& settings) const
{
    // page(settings) runs here, while the closure is made, so a RouteArgumentError leaves generate
    // itself and not the later build.
    return RouteDefinition{settings, &locator_, [page = page(settings), wrap = wrap_](RouteScope& scope) {
                               QWidget* built = page(scope);
                               // An empty wrapper is allowed and shows the page bare.
                               return wrap ? wrap(built) : built;
                           }};
}

RouteDefinition AppRouter::generateRoute(const RouteSettings& settings)
{
    return applicationRouter().generate(settings);
}

bool AppRouter::hasApplicationRoute(const QString& name)
{
    return applicationRouter().hasRoute(name);
}

PageBuilder AppRouter::applicationPage(const RouteSettings& settings)
{
    return applicationRouter().page(settings);
}

RouteTable appRouteTable()
{
    RouteTable table;
    app_modules::addRoutes(table);
    return table;
}

QWidget* undefinedRoutePage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("undefinedRoutePage"));
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    auto* label = new TextLabel(
        kUndefinedRoutePrefix + name, [](const AppTextStyles& s) { return s.px14; }, page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 0, Qt::AlignCenter);
    return page;
}

} // namespace zendor
