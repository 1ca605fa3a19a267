/*
 * Defines the logging category that the offline exam's warnings go to.
 */
#include "features/offline_exam/offline_exam_log.h"

namespace zendor::offline_exam {

Q_LOGGING_CATEGORY(lcOfflineExam, "zendor.offline_exam")

} // namespace zendor::offline_exam
