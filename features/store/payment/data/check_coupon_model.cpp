/*
 * Converts an item coupon's answer to its entity, which is filled by position, so the order of
 * values matters.
 */
#include "features/store/payment/data/check_coupon_model.h"

#include "core/utils/money.h"

namespace zendor::store {
CheckCouponEntity CheckCouponModel::toEntity() const
{
    return {tomanFromApiAmount(itemPrice), tomanFromApiAmount(couponCodeDiscount), couponCodeDiscountPercent,
            tomanFromApiAmount(couponCodeRemainPriceCeiling)};
}

} // namespace zendor::store
