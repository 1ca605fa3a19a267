/*
 * Declares the repository that puts the connection check in front of the remote data source and
 * gives its callers domain entities instead of models.
 */
#pragma once

#include "core/network/network_info.h"
#include "features/store/cart/data/cart_remote_data_source.h"
#include "features/store/cart/domain/cart_repository.h"

namespace zendor::store {

class CartRepositoryImpl final : public CartRepository {
public:
    CartRepositoryImpl(NetworkInfo& networkInfo, CartRemoteDataSource& remoteDataSource);

    QCoro::Task<DataSuccess<CartListEntity>> fetchCart() override;
    QCoro::Task<DataSuccess<CartAddEntity>> addCartItem(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                                        qint64 itemId) override;
    QCoro::Task<DataSuccess<CartRowsDeleted>> deleteCartRow(qint64 id) override;
    QCoro::Task<DataSuccess<CartRowsDeleted>> deleteAllCartRows() override;
    QCoro::Task<DataSuccess<BaseResponse<CheckCouponCartEntity>>> checkCartCouponCode(QString couponCode,
                                                                                      qint64 orderId) override;

private:
    // Both are references and not owned: whoever builds the repository must keep them alive as
    // long as it and its running calls, since the request lambdas reach the data source through
    // this object.
    NetworkInfo& networkInfo_;
    CartRemoteDataSource& remoteDataSource_;
};

} // namespace zendor::store
