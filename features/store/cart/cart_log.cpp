/*
 * Defines the cart's logging category, which log filter rules address as "zendor.cart".
 */
#include "features/store/cart/cart_log.h"

namespace zendor::store {

Q_LOGGING_CATEGORY(lcCart, "zendor.cart")

} // namespace zendor::store
