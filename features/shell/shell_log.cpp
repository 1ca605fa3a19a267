#include "features/shell/shell_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcShell, "zendor.shell")

} // namespace zendor
