/*
 * Builds the message for an accepted coupon, from a fixed amount if there is one, else from a
 * percentage.
 */
#include "features/store/presentation/store_texts.h"

#include "core/utils/money.h"

namespace zendor::store::store_texts {

QString couponAppliedMessage(std::optional<qint64> discount, std::optional<double> discountPercent,
                             std::optional<qint64> remainPriceCeiling)
{
    // Tests presence, not value: a discount of 0 still takes this branch.
    if (discount)
        return QStringLiteral("تبریک! مبلغ ") + formatPrice(static_cast<double>(*discount)) + toman +
               QStringLiteral(" کسر شد");
    // The cast cuts off the fraction, so 12.5 reads as 12; missing values read as 0.
    return QStringLiteral("تبریک! ") + QString::number(static_cast<qint64>(discountPercent.value_or(0))) +
           QStringLiteral(" درصد از محصول کسر شد و مبلغ ") +
           formatPrice(static_cast<double>(remainPriceCeiling.value_or(0))) +
           QStringLiteral(" از کد شما باقی مانده است");
}

} // namespace zendor::store::store_texts
