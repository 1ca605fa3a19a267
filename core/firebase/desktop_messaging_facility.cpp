/*
 * Fails every messaging and analytics operation with an error that names the facility and the
 * operation. Each method is a coroutine, so the error is kept in the returned task and surfaces
 * where that task is awaited, not at the call.
 */
#include "core/firebase/desktop_messaging_facility.h"

#include "core/firebase/facility_unavailable.h"

namespace zendor {
namespace {

const QString kMessaging = QStringLiteral("FirebaseMessaging");

} // namespace

QCoro::Task<> DesktopMessagingFacility::setBackgroundMessageHandler(BackgroundMessageHandler)
{
    throw FacilityUnavailableError(kMessaging, QStringLiteral("onBackgroundMessage"));
    // Never reached, but its presence makes the function a coroutine; without it the throw would
    // leave the call directly. The same holds for the co_return after each throw below.
    co_return;
}

QCoro::Task<> DesktopMessagingFacility::setForegroundNotificationPresentation(NotificationPresentation)
{
    throw FacilityUnavailableError(kMessaging, QStringLiteral("setForegroundNotificationPresentationOptions"));
    co_return;
}

QCoro::Task<> DesktopMessagingFacility::requestPermission(NotificationPermissionRequest)
{
    throw FacilityUnavailableError(kMessaging, QStringLiteral("requestPermission"));
    co_return;
}

QCoro::Task<std::optional<RemoteMessage>> DesktopMessagingFacility::getInitialMessage()
{
    // A failure rather than an empty result, so the caller can't mistake it for "no message opened
    // the application".
    throw FacilityUnavailableError(kMessaging, QStringLiteral("getInitialMessage"));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DesktopMessagingFacility::getToken()
{
    throw FacilityUnavailableError(kMessaging, QStringLiteral("getToken"));
    co_return std::nullopt;
}

QCoro::Task<> DesktopMessagingFacility::deleteToken()
{
    throw FacilityUnavailableError(kMessaging, QStringLiteral("deleteToken"));
    co_return;
}

QCoro::Task<> DesktopAnalyticsFacility::setAnalyticsCollectionEnabled(bool)
{
    throw FacilityUnavailableError(QStringLiteral("FirebaseAnalytics"),
                                   QStringLiteral("setAnalyticsCollectionEnabled"));
    co_return;
}

} // namespace zendor

#include "moc_desktop_messaging_facility.cpp"
