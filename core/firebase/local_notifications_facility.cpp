/*
 * Implements the desktop's local notifications: the permission request and initialisation complete
 * quietly, while showing and the launch question throw once awaited.
 */
#include "core/firebase/local_notifications_facility.h"

#include "core/firebase/facility_unavailable.h"

namespace zendor {
namespace {

const QString kLocalNotifications = QStringLiteral("LocalNotifications");

} // namespace

QCoro::Task<bool> DesktopLocalNotifications::requestPostPermission()
{
    // Nothing is asked; false matches `asksForPostPermission`.
    co_return false;
}

// The tap handler is dropped, so it is never called.
QCoro::Task<> DesktopLocalNotifications::initialize(NotificationInitializationSettings, NotificationTapHandler)
{
    co_return;
}

QCoro::Task<> DesktopLocalNotifications::show(int, std::optional<QString>, std::optional<QString>, NotificationDetails,
                                              std::optional<QString>)
{
    // Thrown inside a coroutine, so it reaches whoever awaits the task.
    throw FacilityUnavailableError(kLocalNotifications, QStringLiteral("show"));
    co_return;
}

QCoro::Task<std::optional<NotificationLaunchDetails>> DesktopLocalNotifications::getLaunchDetails()
{
    throw FacilityUnavailableError(kLocalNotifications, QStringLiteral("getNotificationAppLaunchDetails"));
    co_return std::nullopt;
}

} // namespace zendor
