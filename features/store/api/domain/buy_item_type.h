#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <optional>

namespace zendor::store {

// What a payment or a cart row is for.
enum class BuyItemType { cart, quizPackage, subscribePack, exam };
ZENDOR_ENUM(BuyItemType, cart, quizPackage, subscribePack, exam)

// The name the server knows the type by ("quiz_package", …).
QString buyItemTypeWireName(BuyItemType type);
// None for a text that names no type.
std::optional<BuyItemType> buyItemTypeFromWireName(const QString& wireName);

} // namespace zendor::store
