/*
 * Runs start-up as one coroutine, mixing its own steps with functions that other parts place in
 * startupSteps. Settings load first because Firebase and the registrations read them. Push
 * messaging and local notifications are only started, so they may overlap with the later steps.
 */
#include "core/app/start_app.h"

#include "core/app/app_state_observer.h"
#include "core/app/register_dependencies.h"
#include "core/base/app_settings.h"
#include "core/base/detached_task.h"
#include "core/base/developer_log.h"
#include "core/base/guarded_zone.h"
#include "core/base/state_holder.h"
#include "core/firebase/firebase_core.h"

#include <QtGlobal>

namespace zendor {
namespace {

void logSkipped(const char* name)
{
    qInfo("Start-up: %s is not part of this build", name);
}

void startUnawaited(const std::function<QCoro::Task<>()>& step, const char* name)
{
    if (!step) {
        logSkipped(name);
        return;
    }
    // A step may fail before it ever suspends; that too belongs to the zone.
    try {
        startDetached(step());
    } catch (...) {
        reportZoneError(std::current_exception());
    }
}

// Step 1: what the rest needs before anything runs; the settings above all.
void initializeBindings()
{
    try {
        AppSettings::install(AppSettings::load(AppSettings::defaultPath()));
    } catch (const SettingsError& e) {
        qCritical("%s", e.what());
        // Rethrown so that startApp stops here, before anything reads settings that were not
        // installed.
        throw;
    }
    if (!AppSettings::installed().developerLogFile.isEmpty())
        DeveloperLog::instance().setFilePath(AppSettings::installed().developerLogFile);
}

} // namespace

StartupSteps& startupSteps()
{
    // Created at the first call, so filling it in does not depend on the order of static
    // initialisation.
    static StartupSteps steps;
    return steps;
}

void appMain()
{
    installPrintHook();
    startDetached(startApp(ServiceLocator::instance()));
}

QCoro::Task<> startApp(ServiceLocator& locator)
{
    const StartupSteps& steps = startupSteps();
    initializeBindings();
    co_await FirebaseCore::initializeApp(AppSettings::installed().firebase);
    startUnawaited(steps.initPushMessaging, "push messaging");
    startUnawaited(steps.initLocalNotifications, "local notifications");
    // The two unawaited steps may run before this finishes, so they cannot count on entries in the
    // locator.
    co_await configureDependencies(locator);
    StateHolderBase::setObserver(std::make_shared<AppStateObserver>());
    if (steps.restrictOrientation)
        co_await steps.restrictOrientation();
    else
        logSkipped("orientation");
    // Comes last because the root looks up its controller and preferences in the locator.
    if (steps.runAppRoot)
        steps.runAppRoot();
    else
        qWarning("Start-up: no root component is installed");
}

} // namespace zendor
