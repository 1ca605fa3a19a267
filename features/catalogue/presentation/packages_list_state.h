#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"

#include <optional>

namespace zendor::catalogue {

enum class PackagesListStateStatus {
    initial,
    getPackagesLoading,
    getPackagesLoaded,
    getPackagesFailed,
    getCartCountLoading,
    getCartCountLoaded,
    getCartCountFailed,
    addToCartLoading,
    addToCartLoaded,
    addToCartFailed,
    deleteFromCartLoading,
    deleteFromCartLoaded,
    deleteFromCartFailed,
};
ZENDOR_ENUM(PackagesListStateStatus, initial, getPackagesLoading, getPackagesLoaded, getPackagesFailed,
            getCartCountLoading, getCartCountLoaded, getCartCountFailed, addToCartLoading, addToCartLoaded,
            addToCartFailed, deleteFromCartLoading, deleteFromCartLoaded, deleteFromCartFailed)

struct PackagesListState {
    PackagesListStateStatus status = PackagesListStateStatus::initial;
    // The cart's rows as far as this page knows; never below 0 (CartCount).
    std::optional<int> cartCount;
    // All packages matching the current request, from the answer's pagination.
    std::optional<qint64> totalTestPackages;
    ZENDOR_RECORD(PackagesListState, status, cartCount, totalTestPackages)
};

} // namespace zendor::catalogue
