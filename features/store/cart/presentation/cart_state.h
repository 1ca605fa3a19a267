#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/network/data_state.h"
#include "features/store/api/domain/cart_entities.h"

#include <memory>
#include <optional>

namespace zendor::store {

enum class CartStateStatus {
    initial,
    loadingItems,
    loadedItems,
    failedItems,
    loadingDelete,
    loadedDelete,
    failedDelete,
    checkCouponCodeLoading,
    checkCouponCodeLoaded,
    checkCouponCodeFailed,
    deleteCouponCode,
};
ZENDOR_ENUM(CartStateStatus, initial, loadingItems, loadedItems, failedItems, loadingDelete, loadedDelete, failedDelete,
            checkCouponCodeLoading, checkCouponCodeLoaded, checkCouponCodeFailed, deleteCouponCode)

// The cart is held by pointer and compared by identity: it changes in place, so a state
// after a change equals the one before unless its status differs.
struct CartState {
    CartStateStatus status = CartStateStatus::initial;
    std::shared_ptr<CartListEntity> cartData;
    std::optional<CheckCouponCartEntity> checkCouponEntity;
    std::optional<DataFailed> error;
    ZENDOR_RECORD(CartState, status, cartData, checkCouponEntity, error)
};

} // namespace zendor::store
