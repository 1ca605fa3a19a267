/*
 * Declares the HTTP side of the cart data source: the fixed paths, the overrides that send to
 * them, and one private helper that both deletions share. The only state is the client, so one
 * call leaves nothing behind for the next.
 */
#pragma once

#include "core/network/api_client.h"
#include "features/store/cart/data/cart_remote_data_source.h"

namespace zendor::store {

class CartRemoteDataSourceImpl final : public CartRemoteDataSource {
public:
    // A single row's deletion has no constant here, as its path ends in the row id.
    static constexpr const char* cartPath = "financial/list";
    static constexpr const char* addPath = "financial/add";
    static constexpr const char* deleteAllPath = "financial/list/delete";
    static constexpr const char* couponPath = "financial/cart/coupon-card";

    explicit CartRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<CartListModel> fetchCart() override;
    QCoro::Task<CartAddModel> addCartItem(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                          qint64 itemId) override;
    QCoro::Task<CartRowsDeleted> deleteCartRow(qint64 id) override;
    QCoro::Task<CartRowsDeleted> deleteAllCartRows() override;
    QCoro::Task<BaseResponse<CheckCouponCartModel>> checkCartCouponCode(QString couponCode, qint64 orderId) override;

private:
    QCoro::Task<CartRowsDeleted> deleteAt(QString path);

    // Shared ownership: the client lives at least as long as this object.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::store
