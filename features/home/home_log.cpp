/*
 * Defines the logging category that this feature's warnings are written under.
 */
#include "features/home/home_log.h"

namespace zendor::home {

Q_LOGGING_CATEGORY(lcHome, "zendor.home")

} // namespace zendor::home
