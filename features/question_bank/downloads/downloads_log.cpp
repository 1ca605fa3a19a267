/*
 * Defines the logging category that filter rules address as zendor.downloads.
 */
#include "features/question_bank/downloads/downloads_log.h"

namespace zendor::question_bank {

Q_LOGGING_CATEGORY(lcDownloads, "zendor.downloads")

} // namespace zendor::question_bank
