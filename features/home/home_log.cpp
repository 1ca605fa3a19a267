#include "features/home/home_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcHome, "zendor.home")

} // namespace zendor
