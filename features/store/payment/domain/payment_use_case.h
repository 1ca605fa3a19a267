/*
 * Picks one of the repository's two payment calls by item type and passes its task straight on, so
 * errors reach whoever awaits it.
 */
#pragma once

#include "features/store/payment/domain/payment_params.h"
#include "features/store/payment/domain/payment_repository.h"

namespace zendor::store {

// A cart order is paid as an order, any other item directly.
class PaymentUseCase {
public:
    explicit PaymentUseCase(PaymentRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<BaseResponse<PaymentEntity>>> call(const PaymentParams& params)
    {
        // The same id field changes meaning here: 42 goes out as orderId for a cart and as itemId
        // for a quizPackage.
        if (params.buyItemType == BuyItemType::cart)
            return repository_.payOrder(params.couponCode, params.id, params.paymentType);
        return repository_.directPay(params.buyItemType, params.categoryId, params.couponCode, params.id,
                                     params.paymentType);
    }

private:
    PaymentRepository& repository_;
};

} // namespace zendor::store
