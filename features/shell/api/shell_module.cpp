/*
 * Binds the home route and the review route to shell pages, both registered with the
 * ServiceLocator so they can look services up themselves.
 */
#include "features/shell/api/shell_module.h"

#include "core/app/navigation/route_table.h"
#include "features/shell/api/routes.h"
#include "features/shell/presentation/main_page.h"
#include "features/shell/presentation/section_pages.h"

namespace zendor::shell {

void addRoutes(RouteTable& table)
{
    table.page<shell::MainPage>(routes::home, withServices<ServiceLocator>);
    table.page<shell::ReviewPage>(routes::reviewPage, withServices<ServiceLocator>);
}

} // namespace zendor::shell
