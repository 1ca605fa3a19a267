#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace zendor {

// What the root leaves to push messaging and local notifications; each is filled in by its
// owner before the root is built, and an empty one is skipped.
struct AppRootHooks {
    // Started, not awaited, each time the application is built.
    std::function<QCoro::Task<>()> handleNotificationLaunch;
    // Wraps the navigator, and with it every screen, once: the push-token listener.
    std::function<QWidget*(QWidget* navigator)> wrapNavigator;
};

AppRootHooks& appRootHooks();

} // namespace zendor
