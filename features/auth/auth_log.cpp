#include "features/auth/auth_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcAuth, "zendor.auth")

} // namespace zendor
