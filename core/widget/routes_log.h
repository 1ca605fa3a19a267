/*
 * Declares lcRoutes so that several sources can log to one category.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor {

Q_DECLARE_LOGGING_CATEGORY(lcRoutes)

} // namespace zendor
