#pragma once

#include "core/firebase/messaging_facility.h"

namespace zendor {

// The desktop has no push service: every operation fails, so no message is
// ever received and no token is ever issued.
class DesktopMessagingFacility final : public MessagingFacility {
    Q_OBJECT
public:
    using MessagingFacility::MessagingFacility;

    QCoro::Task<> setBackgroundMessageHandler(BackgroundMessageHandler handler) override;
    QCoro::Task<> setForegroundNotificationPresentation(NotificationPresentation presentation) override;
    QCoro::Task<> requestPermission(NotificationPermissionRequest request) override;
    QCoro::Task<std::optional<RemoteMessage>> getInitialMessage() override;
    QCoro::Task<std::optional<QString>> getToken() override;
    QCoro::Task<> deleteToken() override;
};

class DesktopAnalyticsFacility final : public AnalyticsFacility {
public:
    QCoro::Task<> setAnalyticsCollectionEnabled(bool enabled) override;
};

} // namespace zendor
