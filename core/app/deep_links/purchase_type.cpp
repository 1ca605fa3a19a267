/*
 * Turns the purchase type text of a link into the enum by exact, case-sensitive comparison with a
 * fixed table.
 */
#include "core/app/deep_links/purchase_type.h"

#include <array>
#include <utility>

namespace zendor {

std::optional<PurchaseType> purchaseTypeFromLink(const std::optional<QString>& value)
{
    static const std::array<std::pair<QLatin1String, PurchaseType>, 5> table{{
        {QLatin1String("cart_order"), PurchaseType::cartOrder},
        {QLatin1String("wallet"), PurchaseType::wallet},
        {QLatin1String("subscribe_pack"), PurchaseType::subscribePack},
        {QLatin1String("exam"), PurchaseType::exam},
        {QLatin1String("quiz_package"), PurchaseType::quizPackage},
    }};
    if (!value)
        return std::nullopt;
    // "wallet" stops at the second row; "Wallet" passes all five and ends as none, like an absent
    // value.
    for (const auto& [text, type] : table) {
        if (*value == text)
            return type;
    }
    return std::nullopt;
}

} // namespace zendor
