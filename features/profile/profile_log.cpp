#include "features/profile/profile_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcProfile, "zendor.profile")

} // namespace zendor
