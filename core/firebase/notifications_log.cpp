/*
 * Defines the logging category under which the notification code writes its messages.
 */
#include "core/firebase/notifications_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcNotifications, "zendor.notifications")

} // namespace zendor
