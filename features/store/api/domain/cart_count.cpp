/*
 * Works out the cart's row count after rows leave it.
 */
#include "features/store/api/domain/cart_count.h"

#include <algorithm>

namespace zendor::store {

CartCount CartCount::removed(int leaving) const
{
    // From 3 rows, 5 leaving gives 0, and a negative number leaving keeps 3.
    return CartCount(std::max(0, rows_.value_or(0) - std::max(0, leaving)));
}

} // namespace zendor::store
