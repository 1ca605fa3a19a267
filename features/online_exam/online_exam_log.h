/*
 * Declares the logging category so that several sources can use it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::online_exam {

Q_DECLARE_LOGGING_CATEGORY(lcOnlineExam)

} // namespace zendor::online_exam
