/*
 * Declares the database's logging category for the source files that use it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::question_bank {

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

} // namespace zendor::question_bank
