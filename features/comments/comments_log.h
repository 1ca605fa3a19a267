/*
 * Declares the logging category shared by the comments sources.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::comments {

Q_DECLARE_LOGGING_CATEGORY(lcComments)

} // namespace zendor::comments
