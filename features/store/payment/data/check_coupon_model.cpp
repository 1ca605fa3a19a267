#include "features/store/payment/data/check_coupon_model.h"

#include "core/utils/money.h"

namespace zendor::store {
namespace {

std::optional<qint64> toman(const std::optional<double>& apiAmount)
{
    if (!apiAmount)
        return std::nullopt;
    return tomanFromApiAmount(*apiAmount);
}

} // namespace

CheckCouponEntity CheckCouponModel::toEntity() const
{
    return {toman(itemPrice), toman(couponCodeDiscount), couponCodeDiscountPercent,
            toman(couponCodeRemainPriceCeiling)};
}

} // namespace zendor::store
