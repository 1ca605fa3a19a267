#pragma once

#include "core/base/json.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/data/packages_list_data.h"
#include "features/store/api/domain/buy_item_type.h"
#include "features/store/api/domain/cart_entities.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zendor::store {

// A cart row's "item_description": a package's category chain or a plain text.
struct ItemDescription {
    std::optional<question_bank::CategoryBean> category;
    std::optional<QString> text;
    ZENDOR_RECORD(ItemDescription, category, text)
};

struct ItemDescriptionConverter {
    // An object with "id", "title" and "parent" is a category, a string a text; anything
    // else (null, a number, another object) is no description.
    static std::optional<ItemDescription> fromJson(const Json* value);
};

// One cart row. Read by hand: "item_type" is strict (an unknown type fails the whole cart)
// and "item_description" takes either shape.
struct CartListData {
    std::optional<qint64> id;
    std::optional<qint64> itemId;
    std::optional<BuyItemType> itemType;
    std::optional<QString> itemTitle;
    std::optional<double> itemPrice;
    std::optional<ItemDescription> itemDescription;
    ZENDOR_RECORD(CartListData, id, itemId, itemType, itemTitle, itemPrice, itemDescription)

    static CartListData fromJson(const Json& value);
};

// The "data" of the cart; amounts in thousands of toman.
struct CartListModel {
    std::optional<model::ImmutableList<CartListData>> itemList;
    std::optional<double> totalAmount;
    std::optional<qint64> orderId;
    ZENDOR_RECORD(CartListModel, itemList, totalAmount, orderId)

    static CartListModel fromJson(const Json& value);
};

struct CartAddModel {
    std::optional<QString> itemType;
    std::optional<qint64> itemId;
    std::optional<qint64> itemCartId;
    ZENDOR_RECORD(CartAddModel, itemType, itemId, itemCartId)
    ZENDOR_JSON_KEYS(CartAddModel, (itemType, "item_type"), (itemId, "item_id"), (itemCartId, "item_cart_id"))
};

struct CheckCouponCartModel {
    std::optional<qint64> itemId;
    std::optional<QString> itemType;
    std::optional<double> itemPrice;
    std::optional<double> couponCodeDiscount;
    std::optional<double> couponCodeDiscountPercent;
    std::optional<double> couponCodeRemainPriceCeiling;
    ZENDOR_RECORD(CheckCouponCartModel, itemId, itemType, itemPrice, couponCodeDiscount, couponCodeDiscountPercent,
                  couponCodeRemainPriceCeiling)
    ZENDOR_JSON_KEYS(CheckCouponCartModel, (itemId, "item_id"), (itemType, "item_type"), (itemPrice, "item_price"),
                     (couponCodeDiscount, "coupon_code_discount"),
                     (couponCodeDiscountPercent, "coupon_code_discount_percent"),
                     (couponCodeRemainPriceCeiling, "coupon_code_remain_price_ceiling"))
};

// The entities, prices in whole toman.
CartListEntity toCartListEntity(const CartListModel& model);
CartAddEntity toCartAddEntity(const CartAddModel& model);
// An "item_type" the app does not know gives no type.
CheckCouponCartEntity toCheckCouponCartEntity(const CheckCouponCartModel& model);

} // namespace zendor::store
