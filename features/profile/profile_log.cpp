/*
 * Defines the lcProfile category, which Qt's logging rules address as "zendor.profile".
 */
#include "features/profile/profile_log.h"

namespace zendor::profile {

Q_LOGGING_CATEGORY(lcProfile, "zendor.profile")

} // namespace zendor::profile
