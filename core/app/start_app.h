#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace zendor {

class ServiceLocator;

// The start-up steps that belong to other parts of the application. Each is
// filled in by its owner before appMain runs; an empty one is skipped with a
// log line.
struct StartupSteps {
    std::function<QCoro::Task<>()> initPushMessaging; // started, not awaited
    std::function<QCoro::Task<>()> initLocalNotifications; // started, not awaited
    std::function<QCoro::Task<>()> restrictOrientation; // awaited; no effect on a desktop
    std::function<void()> runAppRoot; // builds and shows the root component
};

StartupSteps& startupSteps();

// The library's entry point: installs the print hook and starts startApp on the
// process locator in the guarded zone, returning without waiting for it. The application object
// must be a GuardedApplication, whose notify is the toolkit's error hook.
void appMain();

// Settings, Firebase, push and notifications, the registrations into
// `locator`, the state observer, the orientation, then the root; each awaited
// step ends before the next begins, and an error ends start-up at its step.
QCoro::Task<> startApp(ServiceLocator& locator);

} // namespace zendor
