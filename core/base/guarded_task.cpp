/*
 * Gives OwnerGone the fixed text that errorText puts into logs.
 */
#include "core/base/guarded_task.h"

namespace zendor {

const char* OwnerGone::what() const noexcept
{
    return "the owner of a guarded task went away before it finished";
}

} // namespace zendor
