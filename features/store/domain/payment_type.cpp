/*
 * Maps payment types to wire names and back, with the reverse lookup built on the forward one.
 */
#include "features/store/domain/payment_type.h"

namespace zendor::store {

QString paymentTypeWireName(PaymentType type)
{
    return type == PaymentType::wallet ? QStringLiteral("wallet") : QStringLiteral("webgate");
}

std::optional<PaymentType> paymentTypeFromWireName(const std::optional<QString>& wireName)
{
    // A type left out of this list is never recognised.
    for (const PaymentType type : {PaymentType::webGate, PaymentType::wallet}) {
        if (wireName == paymentTypeWireName(type))
            return type;
    }
    return std::nullopt;
}

} // namespace zendor::store
