/*
 * Declares the shell's logging category for code that logs to it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::shell {

Q_DECLARE_LOGGING_CATEGORY(lcShell)

} // namespace zendor::shell
