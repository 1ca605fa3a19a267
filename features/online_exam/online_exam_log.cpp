/*
 * Defines the logging category that online exam messages are written under.
 */
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {

Q_LOGGING_CATEGORY(lcOnlineExam, "zendor.online_exam")

} // namespace zendor::online_exam
