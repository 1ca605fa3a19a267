#include "core/app/push_messaging_setup.h"

#include "core/app/register_dependencies.h"
#include "core/app/root/app_root_hooks.h"
#include "core/app/start_app.h"
#include "core/firebase/firebase_service.h"
#include "core/firebase/notification_util.h"
#include "core/firebase/push_token_listener.h"
#include "core/firebase/push_token_service.h"
#include "core/storage/logout.h"

namespace zendor {

void installPushMessaging()
{
    StartupSteps& steps = startupSteps();
    steps.initPushMessaging = [] { return FirebaseService::instance().initPushMessaging(); };
    steps.initLocalNotifications = [] { return NotificationUtil::instance().initLocalNotifications(); };
    // A message that wakes the process in the background registers the services first.
    setBackgroundRegistrations([] { return configureDependencies(ServiceLocator::instance()); });

    AppRootHooks& hooks = appRootHooks();
    hooks.handleNotificationLaunch = [] { return NotificationUtil::instance().handleNotificationLaunch(); };
    hooks.wrapNavigator = [](QWidget* navigator) -> QWidget* {
        return new PushTokenListener(navigator, reportPushTokenWithoutWaiting);
    };

    // The root adds its navigator later and keeps this renewal.
    installLogoutCollaborators({.pushTokens = FirebaseService::shared(), .navigator = nullptr});
}

} // namespace zendor
