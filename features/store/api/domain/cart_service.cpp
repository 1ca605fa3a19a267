/*
 * Gives other features the cart's operations by packing plain arguments into parameter objects and
 * passing them to the use cases. Reading and removing hand back the use case's own task, while
 * adding waits for the answer and takes out the new row's id.
 */
#include "features/store/api/domain/cart_service.h"

#include "features/store/cart/domain/cart_use_cases.h"

namespace zendor::store {

// Only references are kept, so the use cases must outlive the service.
CartService::CartService(AddToCartUseCase& addToCart, DeleteCartItemUseCase& deleteCartItem, GetCartUseCase& getCart)
    : addToCart_(addToCart), deleteCartItem_(deleteCartItem), getCart_(getCart)
{
}

QCoro::Task<DataSuccess<CartListEntity>> CartService::getCart()
{
    return getCart_.call();
}

QCoro::Task<std::optional<qint64>> CartService::addToCart(BuyItemType buyItemType, qint64 itemId,
                                                          std::optional<qint64> categoryId)
{
    AddCartParams params;
    params.itemId = itemId;
    params.buyItemType = buyItemType;
    params.categoryId = categoryId;
    auto call = addToCart_.call(params);
    const DataSuccess<CartAddEntity> added = co_await std::move(call);
    // Reached only after success, since a failure is thrown at the co_await. The id is none when
    // the answer carried none.
    co_return added.data().itemCartId;
}

QCoro::Task<DataSuccess<CartRowsDeleted>> CartService::removeFromCart(qint64 cartRowId)
{
    CartDeleteParams params;
    params.id = cartRowId;
    return deleteCartItem_.call(params);
}

} // namespace zendor::store
