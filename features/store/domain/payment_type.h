#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <optional>

namespace zendor::store {

// How a payment is made.
enum class PaymentType { webGate, wallet };
ZENDOR_ENUM(PaymentType, webGate, wallet)

QString paymentTypeWireName(PaymentType type);
// Exact case only; none for any other text or none.
std::optional<PaymentType> paymentTypeFromWireName(const std::optional<QString>& wireName);

} // namespace zendor::store
