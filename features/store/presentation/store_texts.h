#pragma once

#include <QString>

namespace zendor::store_texts {

// A payment or charge answer that lacks what its flow needs.
inline const QString incompleteAnswer = QStringLiteral("پاسخ سرور ناقص است؛ لطفا دوباره تلاش کنید");
inline const QString invalidGatewayAddress = QStringLiteral("آدرس درگاه پرداخت معتبر نیست");
inline const QString toman = QStringLiteral(" تومان");

} // namespace zendor::store_texts
