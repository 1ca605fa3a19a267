/*
 * Keeps a weak pointer to the attached navigator, so both getters give null before attach and
 * after that navigator is destroyed.
 */
#include "core/app/navigation/main_navigator_key.h"

#include "core/app/navigation/app_navigator.h"

namespace zendor {

NavigatorKey mainNavigatorKey(QStringLiteral("Main Navigator"));

AppNavigator* NavigatorKey::currentState() const
{
    return navigator_.data();
}

void NavigatorKey::attach(AppNavigator* navigator)
{
    navigator_ = navigator;
}

QWidget* NavigatorKey::currentContext() const
{
    return navigator_.data();
}

} // namespace zendor
