/*
 * Defines the "zendor.auth" logging category that the sign-in requests name.
 */
#include "features/auth/auth_log.h"

namespace zendor::auth {

Q_LOGGING_CATEGORY(lcAuth, "zendor.auth")

} // namespace zendor::auth
