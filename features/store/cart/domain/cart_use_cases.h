/*
 * Binds each cart action to one repository method at compile time: ForwardingUseCase takes the
 * method and, where it has parameters, pointers to the params fields that supply them. Callers
 * pass one params object, or nothing.
 */
#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/store/cart/domain/cart_params.h"
#include "features/store/cart/domain/cart_repository.h"

namespace zendor::store {

struct GetCartUseCase final : ForwardingUseCase<&CartRepository::fetchCart> {
    using ForwardingUseCase::ForwardingUseCase;
};

// The fields follow the parameter order of addCartItem (type, category, item) and not their order
// in AddCartParams, where itemId comes first.
struct AddToCartUseCase final : ForwardingUseCase<&CartRepository::addCartItem, &AddCartParams::buyItemType,
                                                  &AddCartParams::categoryId, &AddCartParams::itemId> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct DeleteCartItemUseCase final : ForwardingUseCase<&CartRepository::deleteCartRow, &CartDeleteParams::id> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct ClearCartUseCase final : ForwardingUseCase<&CartRepository::deleteAllCartRows> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct CheckCouponCartUseCase final
    : ForwardingUseCase<&CartRepository::checkCartCouponCode, &CheckCouponCartParams::couponCode,
                        &CheckCouponCartParams::orderId> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::store
