/*
 * Replaces the whole route stack with the login route, on whichever navigator the key holds at the
 * call.
 */
#include "core/app/navigation/navigator_logout.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/core_routes.h"
#include "core/app/navigation/main_navigator_key.h"

#include <QtGlobal>

namespace zendor {

NavigatorLogout::NavigatorLogout(NavigatorKey& key) : key_(key)
{
}

void NavigatorLogout::showLoginPageOnly()
{
    AppNavigator* navigator = key_.currentState();
    if (!navigator) {
        qWarning("Logout: there is no navigator yet, so the login page is not opened");
        return;
    }
    // noRouteStays answers false for every route, so nothing remains below login.
    navigator->pushNamedAndRemoveUntil(routes::login, noRouteStays);
}

} // namespace zendor
