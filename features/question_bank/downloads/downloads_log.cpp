#include "features/question_bank/downloads/downloads_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcDownloads, "zendor.downloads")

} // namespace zendor
