#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/store/cart/data/cart_models.h"
#include "features/store/cart/domain/cart_repository.h"

#include <QCoro/QCoroTask>

namespace zendor::store {

// The cart's five requests. Failures come as the AppException family.
class CartRemoteDataSource {
public:
    virtual ~CartRemoteDataSource() = default;

    virtual QCoro::Task<CartListModel> fetchCart() = 0;
    // "cat_id" is always sent, null without a category.
    virtual QCoro::Task<CartAddModel> addCartItem(BuyItemType buyItemType, std::optional<qint64> categoryId,
                                                  qint64 itemId) = 0;
    virtual QCoro::Task<CartRowsDeleted> deleteCartRow(qint64 id) = 0;
    virtual QCoro::Task<CartRowsDeleted> deleteAllCartRows() = 0;
    virtual QCoro::Task<BaseResponse<CheckCouponCartModel>> checkCartCouponCode(QString couponCode, qint64 orderId) = 0;
};

} // namespace zendor::store
