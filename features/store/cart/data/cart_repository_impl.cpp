/*
 * Runs each cart request through remoteCall, which gets the network info, a lambda that starts the
 * request and a function that turns the model into a DataSuccess for the domain. The request is a
 * lambda so that nothing is sent before remoteCall runs it. Each method awaits the call inside its
 * own coroutine, which keeps the arguments alive until the answer is there.
 */
#include "features/store/cart/data/cart_repository_impl.h"

#include "core/network/connection_gate.h"

namespace zendor::store {
namespace {

// Gives both deletions their success value; the argument is ignored and a fresh CartRowsDeleted
// goes out.
DataSuccess<CartRowsDeleted> done(CartRowsDeleted)
{
    return DataSuccess<CartRowsDeleted>(CartRowsDeleted{});
}

} // namespace

CartRepositoryImpl::CartRepositoryImpl(NetworkInfo& networkInfo, CartRemoteDataSource& remoteDataSource)
    : networkInfo_(networkInfo), remoteDataSource_(remoteDataSource)
{
}

QCoro::Task<DataSuccess<CartListEntity>> CartRepositoryImpl::fetchCart()
{
    auto call = remoteCall(
        networkInfo_, [this] { return remoteDataSource_.fetchCart(); },
        [](const CartListModel& model) { return DataSuccess<CartListEntity>(toCartListEntity(model)); });
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<CartAddEntity>> CartRepositoryImpl::addCartItem(BuyItemType buyItemType,
                                                                        std::optional<qint64> categoryId, qint64 itemId)
{
    // The arguments are copied into the lambda, so it does not depend on this method's parameters.
    auto call = remoteCall(
        networkInfo_, [=, this] { return remoteDataSource_.addCartItem(buyItemType, categoryId, itemId); },
        [](const CartAddModel& model) { return DataSuccess<CartAddEntity>(toCartAddEntity(model)); });
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<CartRowsDeleted>> CartRepositoryImpl::deleteCartRow(qint64 id)
{
    auto call = remoteCall(
        networkInfo_, [this, id] { return remoteDataSource_.deleteCartRow(id); }, &done);
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<CartRowsDeleted>> CartRepositoryImpl::deleteAllCartRows()
{
    auto call = remoteCall(
        networkInfo_, [this] { return remoteDataSource_.deleteAllCartRows(); }, &done);
    co_return co_await std::move(call);
}

QCoro::Task<DataSuccess<BaseResponse<CheckCouponCartEntity>>>
CartRepositoryImpl::checkCartCouponCode(QString couponCode, qint64 orderId)
{
    // couponCode is captured by reference: it lives in this coroutine's frame, which exists until
    // the co_await below has finished. A plain function that only returned the call would leave
    // the lambda with a dangling reference.
    auto call = remoteCall(
        networkInfo_,
        [this, &couponCode, orderId] { return remoteDataSource_.checkCartCouponCode(couponCode, orderId); },
        [](const BaseResponse<CheckCouponCartModel>& answer) {
            return DataSuccess<BaseResponse<CheckCouponCartEntity>>(answer.map(&toCheckCouponCartEntity));
        });
    co_return co_await std::move(call);
}

} // namespace zendor::store
