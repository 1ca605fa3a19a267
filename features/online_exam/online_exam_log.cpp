#include "features/online_exam/online_exam_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcOnlineExam, "zendor.online_exam")

} // namespace zendor
