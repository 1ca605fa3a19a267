/*
 * Defines the logging category "zendor.downloads", the name Qt's logging filter rules match.
 */
#include "features/question_bank/downloads/data/downloads_log.h"

Q_LOGGING_CATEGORY(zendorDownloads, "zendor.downloads")
