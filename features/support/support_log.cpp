/*
 * Defines the logging category whose name, zendor.support, logging rules can match.
 */
#include "features/support/support_log.h"

namespace zendor::support {

Q_LOGGING_CATEGORY(lcSupport, "zendor.support")

} // namespace zendor::support
