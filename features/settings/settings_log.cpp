/*
 * Defines the logging category through which settings code writes under "zendor.settings".
 */
#include "features/settings/settings_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcSettings, "zendor.settings")

} // namespace zendor
