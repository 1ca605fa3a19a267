/*
 * Declares the feature's logging category so that several sources share it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::home {

Q_DECLARE_LOGGING_CATEGORY(lcHome)

} // namespace zendor::home
