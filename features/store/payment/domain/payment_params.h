/*
 * Carries the arguments of a payment and of a coupon check as plain values from the controller to
 * the use cases. The controller fills both structs by position, so reordering fields changes what
 * it passes.
 */
#pragma once

#include "core/base/model/record.h"
#include "features/store/api/domain/buy_item_type.h"
#include "features/store/domain/payment_type.h"

#include <QString>

#include <QtGlobal>
#include <optional>

namespace zendor::store {

struct PaymentParams {
    // The cart's order id for a cart order, else the item's.
    qint64 id = 0;
    BuyItemType buyItemType = BuyItemType::quizPackage;
    PaymentType paymentType = PaymentType::wallet;
    // Used for direct payments only; PaymentUseCase does not pass it on for a cart order.
    std::optional<qint64> categoryId;
    std::optional<QString> couponCode;
    ZENDOR_RECORD(PaymentParams, id, buyItemType, paymentType, categoryId, couponCode)
};

struct CheckCouponParams {
    QString couponCode;
    BuyItemType buyItemType = BuyItemType::quizPackage;
    qint64 itemId = 0;
    ZENDOR_RECORD(CheckCouponParams, couponCode, buyItemType, itemId)
};

} // namespace zendor::store
