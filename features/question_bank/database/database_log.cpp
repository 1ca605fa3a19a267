#include "features/question_bank/database/database_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcDatabase, "zendor.database")

} // namespace zendor
