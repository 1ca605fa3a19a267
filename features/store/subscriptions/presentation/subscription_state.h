#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"
#include "features/store/api/domain/my_subscription_entities.h"
#include "features/store/api/domain/subscription_entities.h"

#include <optional>

namespace zendor::store {

enum class SubscriptionStateStatus {
    initial,
    loading,
    loaded,
    failed,
    toggleSearchBar,
    searchItems,
    cartCountLoading,
    cartCountLoaded,
    cartCountFailed,
    loadingSubscribePlan,
    loadedSubscribePlan,
    failedSubscribePlan,
    changeSubsPlanRadio,
    addToCartLoading,
    addToCartLoaded,
    addToCartFailed,
    deleteFromCartLoading,
    deleteFromCartLoaded,
    deleteFromCartFailed,
};
ZENDOR_ENUM(SubscriptionStateStatus, initial, loading, loaded, failed, toggleSearchBar, searchItems, cartCountLoading,
            cartCountLoaded, cartCountFailed, loadingSubscribePlan, loadedSubscribePlan, failedSubscribePlan,
            changeSubsPlanRadio, addToCartLoading, addToCartLoaded, addToCartFailed, deleteFromCartLoading,
            deleteFromCartLoaded, deleteFromCartFailed)

// Plans compare by identity: their cart marks change in place.
struct SubscriptionState {
    SubscriptionStateStatus status = SubscriptionStateStatus::initial;
    // The open sheet's plans.
    std::optional<model::ImmutableList<SubscribePlanPtr>> subscribePlans;
    // The cart row the last successful add answered.
    std::optional<qint64> itemCartId;
    std::optional<bool> toggleSearchBar;
    // A detail page's rows that match its search.
    std::optional<MySubscriptionDetailRows> searchResponseItems;
    // The chosen plan's id.
    std::optional<qint64> subscriptionRadio;
    // The basket's count (CartCount: none or below 1 shows no count).
    std::optional<int> cartCount;
    ZENDOR_RECORD(SubscriptionState, status, subscribePlans, itemCartId, toggleSearchBar, searchResponseItems,
                  subscriptionRadio, cartCount)
};

} // namespace zendor::store
