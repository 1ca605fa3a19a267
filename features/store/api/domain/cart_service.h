#pragma once

#include "core/network/data_state.h"
#include "features/store/api/domain/buy_item_type.h"
#include "features/store/api/domain/cart_entities.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::store {

struct AddToCartUseCase;
struct DeleteCartItemUseCase;
struct GetCartUseCase;

// How other features put items into the cart, take them out and count its rows. Keeps no
// state; every failure is thrown as DataFailed.
class CartService {
public:
    CartService(AddToCartUseCase& addToCart, DeleteCartItemUseCase& deleteCartItem, GetCartUseCase& getCart);

    // The number of rows is the entries of itemList; none when the list is missing.
    QCoro::Task<DataSuccess<CartListEntity>> getCart();
    // The new row's id, kept by the caller to remove it again.
    QCoro::Task<std::optional<qint64>> addToCart(BuyItemType buyItemType, qint64 itemId,
                                                 std::optional<qint64> categoryId = std::nullopt);
    QCoro::Task<DataSuccess<CartRowsDeleted>> removeFromCart(qint64 cartRowId);

private:
    AddToCartUseCase& addToCart_;
    DeleteCartItemUseCase& deleteCartItem_;
    GetCartUseCase& getCart_;
};

} // namespace zendor::store
