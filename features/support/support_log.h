/*
 * Declares the support logging category for use across source files.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::support {

Q_DECLARE_LOGGING_CATEGORY(lcSupport)

} // namespace zendor::support
