#pragma once

#include <QtGlobal>
#include <optional>

namespace zendor {

// An item coupon as the server accepted it; amounts in whole toman.
struct CheckCouponEntity {
  std::optional<qint64> itemPrice;
  std::optional<qint64> couponCodeDiscount;
  std::optional<double> couponCodeDiscountPercent;
  std::optional<qint64> couponCodeRemainPriceCeiling;
};

} // namespace zendor
