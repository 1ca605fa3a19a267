/*
 * Defines the push logging category, which filter rules address as "zendor.push".
 */
#include "core/firebase/firebase_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcPush, "zendor.push")

} // namespace zendor
