/*
 * Defines the logging category that lcRoutes() gives to its callers.
 */
#include "core/widget/routes_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcRoutes, "zendor.routes")

} // namespace zendor
