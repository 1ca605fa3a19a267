#pragma once

namespace zendor {

// Fills in what start-up, the root and logout leave to push messaging and
// local notifications: initPushMessaging and initLocalNotifications as
// unawaited start-up steps, handleNotificationLaunch and the push-token
// listener around the navigator, the token renewal at logout, and the
// registrations a background message runs.
void installPushMessaging();

} // namespace zendor
