#include "features/store/cart/cart_log.h"

namespace zendor {

Q_LOGGING_CATEGORY(lcCart, "zendor.cart")

} // namespace zendor
