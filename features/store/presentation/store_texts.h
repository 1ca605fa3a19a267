#pragma once

#include <QString>

#include <QtGlobal>
#include <optional>

namespace zendor::store::store_texts {

// A payment or charge answer that lacks what its flow needs.
inline const QString incompleteAnswer = QStringLiteral("پاسخ سرور ناقص است؛ لطفا دوباره تلاش کنید");
inline const QString invalidGatewayAddress = QStringLiteral("آدرس درگاه پرداخت معتبر نیست");
inline const QString toman = QStringLiteral(" تومان");

// What an accepted coupon took off, amounts in whole toman: the amount when the answer gives one,
// else the percentage and what remains of the code's ceiling.
QString couponAppliedMessage(std::optional<qint64> discount, std::optional<double> discountPercent,
                             std::optional<qint64> remainPriceCeiling);

} // namespace zendor::store::store_texts
