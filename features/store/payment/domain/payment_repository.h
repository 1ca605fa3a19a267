/*
 * States what the payment use cases need from the data layer, in domain terms only. Success comes
 * back as the task's value and failure as an exception, so an awaiting caller has to handle both
 * ways out.
 */
#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/store/api/domain/buy_item_type.h"
#include "features/store/domain/payment_entity.h"
#include "features/store/domain/payment_type.h"
#include "features/store/payment/domain/check_coupon_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zendor::store {

// Throws DataFailed, with NoInternetException when offline.
class PaymentRepository {
public:
    virtual ~PaymentRepository() = default;
    virtual QCoro::Task<DataSuccess<BaseResponse<PaymentEntity>>> directPay(BuyItemType buyItemType,
                                                                            std::optional<qint64> categoryId,
                                                                            std::optional<QString> couponCode,
                                                                            qint64 itemId, PaymentType paymentType) = 0;
    // Takes no item type or category: the order id alone says what is paid for.
    virtual QCoro::Task<DataSuccess<BaseResponse<PaymentEntity>>> payOrder(std::optional<QString> couponCode,
                                                                           qint64 orderId, PaymentType paymentType) = 0;
    // Yields the coupon's effect on one item's price; the code is mandatory here, while the
    // payment calls accept none.
    virtual QCoro::Task<DataSuccess<BaseResponse<CheckCouponEntity>>>
    checkCoupon(BuyItemType buyItemType, QString couponCode, qint64 itemId) = 0;
};

} // namespace zendor::store
