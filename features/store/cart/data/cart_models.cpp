/*
 * Turns the cart's JSON into models and the models into entities. Reading comes first and checks
 * shapes, throwing KindError where a value can't be accepted; the second step converts amounts and
 * carries absent values over as absent. Descriptions are the lenient part: one of an unexpected
 * shape is dropped and the row stays.
 */
#include "features/store/cart/data/cart_models.h"

#include "core/utils/money.h"

namespace zendor::store {
namespace {

bool isCategoryShaped(const Json& value)
{
    // The keys are checked before they are read, because operator[] on a const JSON object
    // requires the key to exist.
    if (!value.is_object() || !value.contains("id") || !value.contains("title") || !value.contains("parent"))
        return false;
    const Json& id = value["id"];
    const Json& title = value["title"];
    // An id of 3 with a null title passes, while an id of "3" fails and leaves the row without a
    // description. The parent only has to be present, so null, the end of a chain, is accepted.
    return (id.is_null() || id.is_number_integer()) && (title.is_null() || title.is_string());
}

CartItemEntity toCartItemEntity(const CartListData& row)
{
    CartItemEntity item;
    item.id = row.id;
    item.itemId = row.itemId;
    item.itemType = row.itemType;
    item.itemTitle = row.itemTitle;
    // The API counts in thousands of toman, so 45.5 becomes 45500.
    item.itemPrice = tomanFromApiAmount(row.itemPrice);
    // A row without a description keeps none, rather than getting an empty one.
    if (row.itemDescription) {
        CartItemDescription description;
        if (row.itemDescription->category)
            description.category = toCategoryEntity(*row.itemDescription->category);
        description.text = row.itemDescription->text;
        item.itemDescription = std::move(description);
    }
    return item;
}

} // namespace

std::optional<ItemDescription> ItemDescriptionConverter::fromJson(const Json* value)
{
    // A null pointer means that the row has no value under the key.
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return ItemDescription{std::nullopt, json::toQString(*value)};
    if (isCategoryShaped(*value))
        return ItemDescription{question_bank::CategoryBean::fromJson(*value), std::nullopt};
    return std::nullopt;
}

CartListData CartListData::fromJson(const Json& value)
{
    if (!value.is_object())
        throw json::KindError("CartListData", "an object");
    CartListData row;
    row.id = json::optionalInt(value, "id");
    row.itemId = json::optionalInt(value, "item_id");
    // A row without a type is accepted and keeps none; only a type that is given but unknown
    // throws. Nothing here catches the error, so it also ends the reading of the list.
    if (const std::optional<QString> type = json::optionalString(value, "item_type")) {
        row.itemType = buyItemTypeFromWireName(*type);
        if (!row.itemType)
            throw json::KindError("item_type", "a known item type");
    }
    row.itemTitle = json::optionalString(value, "item_title");
    row.itemPrice = json::optionalDouble(value, "item_price");
    row.itemDescription = ItemDescriptionConverter::fromJson(json::presentValue(value, "item_description"));
    return row;
}

CartListModel CartListModel::fromJson(const Json& value)
{
    if (!value.is_object())
        throw json::KindError("CartListModel", "an object");
    CartListModel model;
    // No list and an empty list stay apart: without the key itemList is unset, while [] gives a
    // list of no rows. toCartListEntity keeps that difference.
    if (const Json* rows = json::optionalArray(value, "item_list")) {
        std::vector<CartListData> list;
        list.reserve(rows->size());
        for (const Json& row : *rows)
            list.push_back(CartListData::fromJson(row));
        // Filled as a plain vector first, then moved into the immutable list in the order
        // received.
        model.itemList = std::move(list);
    }
    model.totalAmount = json::optionalDouble(value, "total_amount");
    model.orderId = json::optionalInt(value, "order_id");
    return model;
}

CartListEntity toCartListEntity(const CartListModel& model)
{
    CartListEntity cart;
    if (model.itemList) {
        std::vector<CartItemEntity> rows;
        rows.reserve(model.itemList->size());
        for (const CartListData& row : *model.itemList)
            rows.push_back(toCartItemEntity(row));
        cart.itemList = std::move(rows);
    }
    cart.totalAmount = tomanFromApiAmount(model.totalAmount);
    cart.orderId = model.orderId;
    return cart;
}

CartAddEntity toCartAddEntity(const CartAddModel& model)
{
    // Only the cart row's id goes on; the model's item type and item id are dropped.
    return CartAddEntity{model.itemCartId};
}

CheckCouponCartEntity toCheckCouponCartEntity(const CheckCouponCartModel& model)
{
    CheckCouponCartEntity coupon;
    coupon.itemId = model.itemId;
    // The model keeps the type as text and it is matched only here, so an unknown name can't fail
    // the coupon check as it fails a cart row.
    coupon.itemType = model.itemType ? buyItemTypeFromWireName(*model.itemType) : std::nullopt;
    coupon.itemPrice = tomanFromApiAmount(model.itemPrice);
    coupon.couponCodeDiscount = tomanFromApiAmount(model.couponCodeDiscount);
    // A percentage, not an amount, so it skips the toman conversion: 20 stays 20, where a discount
    // of 20 becomes 20000.
    coupon.couponCodeDiscountPercent = model.couponCodeDiscountPercent;
    coupon.couponCodeRemainPriceCeiling = tomanFromApiAmount(model.couponCodeRemainPriceCeiling);
    return coupon;
}

} // namespace zendor::store
