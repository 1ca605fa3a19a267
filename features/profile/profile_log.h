/*
 * Declares the lcProfile logging category for sources that log with it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::profile {

Q_DECLARE_LOGGING_CATEGORY(lcProfile)

} // namespace zendor::profile
