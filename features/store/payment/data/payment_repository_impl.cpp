/*
 * Joins the domain's payment contract to the remote data source. Each method hands remoteCall the
 * network info, a lambda that starts the request and a converter from the answer's model to its
 * entity. Because the request sits in a lambda, it starts only when remoteCall invokes it.
 */
#include "features/store/payment/data/payment_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::store {
namespace {

// The answer with its model turned into the entity; the metadata is kept.
template <class Model>
auto withEntity(const BaseResponse<Model>& answer)
{
    return DataSuccess(answer.map([](const Model& model) { return model.toEntity(); }));
}

} // namespace

PaymentRepositoryImpl::PaymentRepositoryImpl(NetworkInfo& networkInfo, PaymentRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<BaseResponse<PaymentEntity>>>
PaymentRepositoryImpl::directPay(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                 std::optional<QString> couponCode, qint64 itemId, PaymentType paymentType)
{
    // The arguments are captured by copy because this function's parameters are gone once the task
    // is returned. Only the pointer is captured for this, so the repository must outlive the call.
    return remoteCall(
        networkInfo_,
        [=, this] { return remoteDataSource_.directPay(buyItemType, categoryId, couponCode, itemId, paymentType); },
        &withEntity<PaymentModel>);
}

QCoro::Task<DataSuccess<BaseResponse<PaymentEntity>>>
PaymentRepositoryImpl::payOrder(std::optional<QString> couponCode, qint64 orderId, PaymentType paymentType)
{
    return remoteCall(
        networkInfo_, [=, this] { return remoteDataSource_.payOrder(couponCode, orderId, paymentType); },
        &withEntity<PaymentModel>);
}

QCoro::Task<DataSuccess<BaseResponse<CheckCouponEntity>>>
PaymentRepositoryImpl::checkCoupon(BuyItemType buyItemType, QString couponCode, qint64 itemId)
{
    return remoteCall(
        networkInfo_, [=, this] { return remoteDataSource_.checkCoupon(buyItemType, couponCode, itemId); },
        &withEntity<CheckCouponModel>);
}

} // namespace zendor::store
