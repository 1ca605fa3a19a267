/*
 * Translates between BuyItemType and the server's names for it. Both directions search one table,
 * so they cannot disagree.
 */
#include "features/store/api/domain/buy_item_type.h"

#include <array>
#include <utility>

namespace zendor::store {
namespace {

// A new type needs a row here and a larger array size.
const std::array<std::pair<BuyItemType, QLatin1String>, 4>& wireNames()
{
    static const std::array<std::pair<BuyItemType, QLatin1String>, 4> table{{
        {BuyItemType::cart, QLatin1String("cart")},
        {BuyItemType::quizPackage, QLatin1String("quiz_package")},
        {BuyItemType::subscribePack, QLatin1String("subscribe_pack")},
        {BuyItemType::exam, QLatin1String("exam")},
    }};
    return table;
}

} // namespace

QString buyItemTypeWireName(BuyItemType type)
{
    for (const auto& [value, name] : wireNames()) {
        if (value == type)
            return name;
    }
    // Reached only by a value without a row; the result is a null string.
    return {};
}

std::optional<BuyItemType> buyItemTypeFromWireName(const QString& wireName)
{
    for (const auto& [value, name] : wireNames()) {
        // The match is exact and case-sensitive: "quiz_package" is found, "Quiz_Package" is not.
        if (wireName == name)
            return value;
    }
    return std::nullopt;
}

} // namespace zendor::store
