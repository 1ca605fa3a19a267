/*
 * Declares the repository that serves the domain's payment contract from the remote data source.
 * Callers see entities and DataSuccess; the models stay behind this class.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/store/payment/data/payment_remote_data_source.h"
#include "features/store/payment/domain/payment_repository.h"

namespace zendor::store {

class PaymentRepositoryImpl final : public PaymentRepository {
public:
    PaymentRepositoryImpl(NetworkInfo& networkInfo, PaymentRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<BaseResponse<PaymentEntity>>> directPay(BuyItemType buyItemType,
                                                                    std::optional<qint64> categoryId,
                                                                    std::optional<QString> couponCode, qint64 itemId,
                                                                    PaymentType paymentType) override;
    QCoro::Task<DataSuccess<BaseResponse<PaymentEntity>>> payOrder(std::optional<QString> couponCode, qint64 orderId,
                                                                   PaymentType paymentType) override;
    QCoro::Task<DataSuccess<BaseResponse<CheckCouponEntity>>> checkCoupon(BuyItemType buyItemType, QString couponCode,
                                                                          qint64 itemId) override;

private:
    // Both references are borrowed: the network info and the data source must outlive the
    // repository and the requests it has started, since the request lambdas reach the data source
    // through this object.
    NetworkInfo& networkInfo_;
    PaymentRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::store
