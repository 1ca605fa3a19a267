#pragma once

#include "core/base/model/record.h"
#include "features/question_bank/api/domain/category_entity.h"
#include "features/store/api/domain/buy_item_type.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace zendor::store {

// What a cart row says about its item: a package's category chain, or a text.
struct CartItemDescription {
    std::shared_ptr<const question_bank::CategoryEntity> category;
    std::optional<QString> text;
};

// Amounts are whole toman, converted once from the API's thousands.
struct CartItemEntity {
    std::optional<qint64> id; // the cart row, used to delete it
    std::optional<qint64> itemId;
    std::optional<BuyItemType> itemType;
    std::optional<QString> itemTitle;
    std::optional<qint64> itemPrice;
    std::optional<CartItemDescription> itemDescription;
    // Set while an item coupon applies to this row.
    std::optional<qint64> discountedPrice;
};

// Changed in place by the cart's state holder.
struct CartListEntity {
    std::optional<std::vector<CartItemEntity>> itemList;
    std::optional<qint64> totalAmount;
    std::optional<qint64> orderId;
};

struct CartAddEntity {
    std::optional<qint64> itemCartId;
};

// A cart coupon's answer; the item it names, when it names one, with its price after the coupon.
struct CheckCouponCartEntity {
    std::optional<qint64> itemId;
    std::optional<BuyItemType> itemType;
    std::optional<qint64> itemPrice;
    std::optional<qint64> couponCodeDiscount;
    std::optional<double> couponCodeDiscountPercent;
    std::optional<qint64> couponCodeRemainPriceCeiling;
    ZENDOR_RECORD(CheckCouponCartEntity, itemId, itemType, itemPrice, couponCodeDiscount, couponCodeDiscountPercent,
                  couponCodeRemainPriceCeiling)
};

// A deletion's answer, which is never read.
struct CartRowsDeleted {};

} // namespace zendor::store
