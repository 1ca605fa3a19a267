#include "features/offline_exam/offline_exam_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcOfflineExam, "zendor.offline_exam")

} // namespace zendor
