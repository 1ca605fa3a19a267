/*
 * Plain value structs that carry the arguments of the cart use cases, one for each use case that
 * takes any; each ZENDOR_RECORD names all fields of its struct.
 */
#pragma once

#include "core/base/model/record.h"
#include "features/store/api/domain/buy_item_type.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zendor::store {

struct AddCartParams {
    qint64 itemId = 0;
    BuyItemType buyItemType = BuyItemType::quizPackage;
    std::optional<qint64> categoryId;
    ZENDOR_RECORD(AddCartParams, itemId, buyItemType, categoryId)
};

struct CartDeleteParams {
    qint64 id = 0; // the cart row
    ZENDOR_RECORD(CartDeleteParams, id)
};

struct CheckCouponCartParams {
    QString couponCode;
    qint64 orderId = 0;
    ZENDOR_RECORD(CheckCouponCartParams, couponCode, orderId)
};

} // namespace zendor::store
