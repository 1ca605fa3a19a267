/*
 * Defines the logging category "zendor.database" that the database code writes to.
 */
#include "features/question_bank/database/database_log.h"

namespace zendor::question_bank {

Q_LOGGING_CATEGORY(lcDatabase, "zendor.database")

} // namespace zendor::question_bank
