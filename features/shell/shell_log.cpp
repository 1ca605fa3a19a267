/*
 * Defines the logging category that the shell's messages go under.
 */
#include "features/shell/shell_log.h"

namespace zendor::shell {

Q_LOGGING_CATEGORY(lcShell, "zendor.shell")

} // namespace zendor::shell
