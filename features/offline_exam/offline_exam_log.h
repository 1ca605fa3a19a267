/*
 * Declares the offline exam's logging category for the sources sharing it.
 */
#pragma once

#include <QLoggingCategory>

namespace zendor::offline_exam {

Q_DECLARE_LOGGING_CATEGORY(lcOfflineExam)

} // namespace zendor::offline_exam
