/*
 * Defines the category under which the comments code logs.
 */
#include "features/comments/comments_log.h"

namespace zendor::comments {

Q_LOGGING_CATEGORY(lcComments, "zendor.comments")

} // namespace zendor::comments
