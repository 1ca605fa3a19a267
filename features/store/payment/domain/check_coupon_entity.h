#pragma once

#include "core/base/model/record.h"

#include <QtGlobal>
#include <optional>

namespace zendor::store {

// An item coupon as the server accepted it; amounts in whole toman.
struct CheckCouponEntity {
    std::optional<qint64> itemPrice;
    std::optional<qint64> couponCodeDiscount;
    std::optional<double> couponCodeDiscountPercent;
    std::optional<qint64> couponCodeRemainPriceCeiling;
    ZENDOR_RECORD(CheckCouponEntity, itemPrice, couponCodeDiscount, couponCodeDiscountPercent,
                  couponCodeRemainPriceCeiling)
};

} // namespace zendor::store
