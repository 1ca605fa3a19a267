/*
 * Declares the HTTP implementation of the payment data source. Each override posts to one of the
 * three paths below through the client given at construction, and no state is kept between calls.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/store/payment/data/payment_remote_data_source.h"

namespace zendor::store {

class PaymentRemoteDataSourceImpl final : public PaymentRemoteDataSource {
public:
    // The paths carry no host, so the base address has to come from elsewhere.
    static constexpr const char* directPayPath = "financial/direct-pay";
    static constexpr const char* payOrderPath = "financial/pay-order";
    static constexpr const char* couponPath = "financial/coupon-card";
    explicit PaymentRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<PaymentModel>> directPay(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                                      std::optional<QString> couponCode, qint64 itemId,
                                                      PaymentType paymentType) override;
    QCoro::Task<BaseResponse<PaymentModel>> payOrder(std::optional<QString> couponCode, qint64 orderId,
                                                     PaymentType paymentType) override;
    QCoro::Task<BaseResponse<CheckCouponModel>> checkCoupon(BuyItemType buyItemType, QString couponCode,
                                                            qint64 itemId) override;

private:
    // Held by shared_ptr, so the client lives at least as long as this object.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::store
