/*
 * Checks that the listed purchase types and their wire names convert into each other, and that a
 * string outside that set gives no type instead of some default.
 */
#include "core/base/model/value_operations.h"
#include "features/store/api/domain/buy_item_type.h"

#include <gtest/gtest.h>

namespace zendor::test {
using namespace zendor::store;

TEST(BuyItemType, WireNamesAndTextFormRoundTrip)
{
    const struct {
        BuyItemType type;
        const char* wireName;
        const char* text;
    } cases[] = {
        {BuyItemType::cart, "cart", "BuyItemType.cart"},
        {BuyItemType::quizPackage, "quiz_package", "BuyItemType.quizPackage"},
        {BuyItemType::subscribePack, "subscribe_pack", "BuyItemType.subscribePack"},
        {BuyItemType::exam, "exam", "BuyItemType.exam"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buyItemTypeWireName(c.type), QLatin1String(c.wireName));
        EXPECT_EQ(buyItemTypeFromWireName(QLatin1String(c.wireName)), c.type);
        EXPECT_EQ(model::toText(c.type), QLatin1String(c.text));
    }
}

TEST(BuyItemType, UnknownWireNamesNameNoType)
{
    // Matching is exact: "quizPackage" is the enumerator's spelling, not the wire name
    // "quiz_package", and "Cart" differs from "cart" by its case alone, so both must give nullopt.
    for (const char* name : {"", "quizPackage", "Cart", "wallet", "cart_order"})
        EXPECT_EQ(buyItemTypeFromWireName(QLatin1String(name)), std::nullopt) << name;
}

} // namespace zendor::test
