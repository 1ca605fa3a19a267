#pragma once

#include "core/base/model/record.h"
#include "features/store/api/domain/buy_item_type.h"

#include <QMetaType>

#include <QtGlobal>

#include <optional>
#include <vector>

namespace zendor::store {

// A row that left the cart: its type travels with its item id.
struct CartItemRef {
    std::optional<BuyItemType> itemType;
    std::optional<qint64> itemId;
    ZENDOR_RECORD(CartItemRef, itemType, itemId)
};

// What the cart page pops with when rows left the cart: those removed on the page (in the
// order they went) and those bought by wallet (in row order). The page pops with nothing
// when both are empty.
struct CartPageResult {
    std::vector<CartItemRef> removed;
    std::vector<CartItemRef> bought;
    ZENDOR_RECORD(CartPageResult, removed, bought)
};

// The ids of the rows of one item type: ids of different types can be equal, so a list marks
// only its own kind (while every row counts off the cart's badge).
inline std::vector<qint64> itemIdsOfType(const std::vector<CartItemRef>& rows, BuyItemType type)
{
    std::vector<qint64> ids;
    for (const CartItemRef& row : rows) {
        if (row.itemType == type && row.itemId)
            ids.push_back(*row.itemId);
    }
    return ids;
}

} // namespace zendor::store

Q_DECLARE_METATYPE(zendor::store::CartPageResult)
