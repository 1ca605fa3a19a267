/*
 * Declares the sign-in logging category for the sources that log under it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::auth {

Q_DECLARE_LOGGING_CATEGORY(lcAuth)

} // namespace zendor::auth
