/*
 * Declares the cart's logging category for code that logs to it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::store {

Q_DECLARE_LOGGING_CATEGORY(lcCart)

} // namespace zendor::store
