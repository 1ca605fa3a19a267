#pragma once

#include "core/app/model/record.h"
#include "features/store/cart/presentation/cart_controller.h"

#include <QMetaType>

#include <vector>

namespace zendor {

// What the cart page pops with when rows left the cart: those removed on the page (in the
// order they went) and those bought by wallet (in row order). The page pops with nothing
// when both are empty.
struct CartPageResult {
    std::vector<CartItemRef> removed;
    std::vector<CartItemRef> bought;
    ZENDOR_RECORD(CartPageResult, removed, bought)
};

} // namespace zendor

Q_DECLARE_METATYPE(zendor::CartPageResult)
