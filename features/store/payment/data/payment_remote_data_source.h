/*
 * Abstract boundary between the payment code and the server: two ways to pay and one coupon check,
 * each a task that yields the response envelope around a data-layer model. Turning those models
 * into entities is left to the caller.
 */
#pragma once

#include "core/network/base_response.h"
#include "features/store/api/domain/buy_item_type.h"
#include "features/store/data/payment_model.h"
#include "features/store/domain/payment_type.h"
#include "features/store/payment/data/check_coupon_model.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zendor::store {

class PaymentRemoteDataSource {
public:
    virtual ~PaymentRemoteDataSource() = default;
    // An empty categoryId or couponCode means the purchase has none; the implementation then
    // leaves its key out of the request.
    virtual QCoro::Task<BaseResponse<PaymentModel>> directPay(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                                              std::optional<QString> couponCode, qint64 itemId,
                                                              PaymentType paymentType) = 0;
    virtual QCoro::Task<BaseResponse<PaymentModel>> payOrder(std::optional<QString> couponCode, qint64 orderId,
                                                             PaymentType paymentType) = 0;
    virtual QCoro::Task<BaseResponse<CheckCouponModel>> checkCoupon(BuyItemType buyItemType, QString couponCode,
                                                                    qint64 itemId) = 0;
};

} // namespace zendor::store
