#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/store/api/domain/cart_entities.h"

#include <QCoro/QCoroTask>

namespace zendor::store {

// The server's cart behind the connection gate. Throws DataFailed, with NoInternetException
// when offline (then nothing is sent).
class CartRepository {
public:
    virtual ~CartRepository() = default;

    virtual QCoro::Task<DataSuccess<CartListEntity>> fetchCart() = 0;
    virtual QCoro::Task<DataSuccess<CartAddEntity>> addCartItem(BuyItemType buyItemType,
                                                                std::optional<qint64> categoryId, qint64 itemId) = 0;
    // Done when the request does not fail; the answer is not read.
    virtual QCoro::Task<DataSuccess<CartRowsDeleted>> deleteCartRow(qint64 id) = 0;
    virtual QCoro::Task<DataSuccess<CartRowsDeleted>> deleteAllCartRows() = 0;
    virtual QCoro::Task<DataSuccess<BaseResponse<CheckCouponCartEntity>>> checkCartCouponCode(QString couponCode,
                                                                                              qint64 orderId) = 0;
};

} // namespace zendor::store
