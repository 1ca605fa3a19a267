/*
 * Defines the logging category that the store's data sources pass to fetchDecoded.
 */
#include "features/store/store_log.h"

namespace zendor::store {

Q_LOGGING_CATEGORY(lcStore, "zendor.store")

} // namespace zendor::store
