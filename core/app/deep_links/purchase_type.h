#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <optional>

namespace zendor {

// What a payment bought.
enum class PurchaseType { cartOrder, exam, quizPackage, subscribePack, wallet };
ZENDOR_ENUM(PurchaseType, cartOrder, exam, quizPackage, subscribePack, wallet)

// The payment link's "purchase_type" value; none for an absent or unknown one.
std::optional<PurchaseType> purchaseTypeFromLink(const std::optional<QString>& value);

} // namespace zendor
