/*
 * Defines the Qt logging category zendor.home, the name that logging rules can filter by.
 */
#include "features/home/data/home_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(zendorHome, "zendor.home")

} // namespace zendor
