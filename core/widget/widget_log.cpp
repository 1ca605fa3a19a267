/*
 * Defines the logging category lcWidget under the name "zendor.widget".
 */
#include "core/widget/widget_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcWidget, "zendor.widget")

} // namespace zendor
