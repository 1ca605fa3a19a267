/*
 * Defines the log category of the review, which logging rules can filter by its name.
 */
#include "features/question_bank/review/review_log.h"

namespace zendor::question_bank {

Q_LOGGING_CATEGORY(lcReview, "zendor.review")

} // namespace zendor::question_bank
