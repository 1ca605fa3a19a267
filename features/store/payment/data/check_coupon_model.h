/*
 * Describes the decoded answer to a coupon check on one item, tying each field to its JSON key and
 * offering the conversion to the domain entity.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/store/payment/domain/check_coupon_entity.h"

#include <optional>

namespace zendor::store {

// An item coupon's answer; amounts in thousands of toman.
struct CheckCouponModel {
    std::optional<double> itemPrice;
    std::optional<double> couponCodeDiscount;
    // The unit above doesn't apply to this field: toEntity() passes it on unchanged while the
    // three amounts go through the toman conversion.
    std::optional<double> couponCodeDiscountPercent;
    std::optional<double> couponCodeRemainPriceCeiling;
    ZENDOR_RECORD(CheckCouponModel, itemPrice, couponCodeDiscount, couponCodeDiscountPercent,
                  couponCodeRemainPriceCeiling)
    ZENDOR_JSON_KEYS(CheckCouponModel, (itemPrice, "item_price"), (couponCodeDiscount, "coupon_code_discount"),
                     (couponCodeDiscountPercent, "coupon_code_discount_percent"),
                     (couponCodeRemainPriceCeiling, "coupon_code_remain_price_ceiling"))

    CheckCouponEntity toEntity() const;
};

} // namespace zendor::store
