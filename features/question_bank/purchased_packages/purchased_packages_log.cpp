/*
 * Defines the logging category that filter rules address as zendor.purchased_packages.
 */
#include "features/question_bank/purchased_packages/purchased_packages_log.h"

namespace zendor::question_bank {

Q_LOGGING_CATEGORY(lcPurchasedPackages, "zendor.purchased_packages")

} // namespace zendor::question_bank
