/*
 * Defines what passes between the purchased-package pages and their controller. Events go in as
 * one variant, and states come out as one union that holds a single case at a time. A new state
 * therefore replaces the last one whole, including any selection it carried.
 */
#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/union.h"
#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/question_bank/downloads/domain/purchased_packages_entity.h"

#include <QString>

#include <optional>
#include <variant>

namespace zendor::question_bank {

namespace purchased_packages_event {
// Returns the state to initial, which also drops a selection; the loaded pages and the query stay.
struct reset {
    ZENDOR_CASE(PurchasedPackagesEvent, reset)
};
struct toggleSearchBar {
    bool show = false;
    ZENDOR_CASE(PurchasedPackagesEvent, toggleSearchBar, show)
};
// With remove false the index is appended to the selection, otherwise it is taken out.
struct addOrRemoveItem {
    int index = 0;
    bool remove = false;
    ZENDOR_CASE(PurchasedPackagesEvent, addOrRemoveItem, index, remove)
};
// totalItemsCount must be the length of the list shown, since the positions 0 to totalItemsCount -
// 1 are selected from it.
struct addOrRemoveAll {
    int totalItemsCount = 0;
    ZENDOR_CASE(PurchasedPackagesEvent, addOrRemoveAll, totalItemsCount)
};
struct clearSelection {
    ZENDOR_CASE(PurchasedPackagesEvent, clearSelection)
};
// The page counts only when the query is unchanged and clear is false. Page 3 with a new query
// still starts at page 1.
struct getPackages {
    int page = 1;
    std::optional<QString> query{};
    bool clear = false;
    ZENDOR_CASE(PurchasedPackagesEvent, getPackages, page, query, clear)
};
} // namespace purchased_packages_event

using PurchasedPackagesEvent =
    std::variant<purchased_packages_event::reset, purchased_packages_event::toggleSearchBar,
                 purchased_packages_event::addOrRemoveItem, purchased_packages_event::addOrRemoveAll,
                 purchased_packages_event::clearSelection, purchased_packages_event::getPackages>;

using PurchasedPackagesResponse = DataSuccess<BaseResponse<PurchasedPackagesEntity>>;

namespace purchased_packages_state {
struct initial {
    ZENDOR_CASE(PurchasedPackagesState, initial)
};
struct loading {
    ZENDOR_CASE(PurchasedPackagesState, loading)
};
struct onResponse {
    PurchasedPackagesResponse response;
    ZENDOR_CASE(PurchasedPackagesState, onResponse, response)
};
struct onError {
    DataFailed error;
    ZENDOR_CASE(PurchasedPackagesState, onError, error)
};
// Positions in the download page's package list, in the order they were chosen.
struct addOrRemoveItemState {
    model::ImmutableList<int> selectedItems;
    ZENDOR_CASE(PurchasedPackagesState, addOrRemoveItemState, selectedItems)
};
// Carries the wanted value instead of a flip, so handling it twice gives the same result.
struct toggleSearchBarState {
    bool show = false;
    ZENDOR_CASE(PurchasedPackagesState, toggleSearchBarState, show)
};
struct clearSelectionState {
    ZENDOR_CASE(PurchasedPackagesState, clearSelectionState)
};
} // namespace purchased_packages_state

using PurchasedPackagesState =
    model::Union<purchased_packages_state::initial, purchased_packages_state::loading,
                 purchased_packages_state::onResponse, purchased_packages_state::onError,
                 purchased_packages_state::addOrRemoveItemState, purchased_packages_state::toggleSearchBarState,
                 purchased_packages_state::clearSelectionState>;

} // namespace zendor::question_bank
