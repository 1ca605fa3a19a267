#include "features/comments/comments_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcComments, "zendor.comments")

} // namespace zendor
