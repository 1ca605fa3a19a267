/*
 * Models what the category screens can be told as one union: waiting, loading, an answer, a
 * failure, or a search bar switch. Only the last three cases carry data.
 */
#pragma once

#include "core/base/model/union.h"
#include "core/network/data_state.h"
#include "features/catalogue/domain/category_repository.h"

namespace zendor::catalogue {

namespace category_state {
struct initial {
    ZENDOR_CASE(CategoryState, initial)
};
struct loading {
    ZENDOR_CASE(CategoryState, loading)
};
struct onResponse {
    CategoryAnswer response;
    ZENDOR_CASE(CategoryState, onResponse, response)
};
struct onError {
    DataFailed error;
    ZENDOR_CASE(CategoryState, onError, error)
};
// Shares the union with the load cases but holds no answer, so a listener must not look for rows
// in it.
struct toggleSearchBar {
    bool show = false;
    ZENDOR_CASE(CategoryState, toggleSearchBar, show)
};
} // namespace category_state

using CategoryState = model::Union<category_state::initial, category_state::loading, category_state::onResponse,
                                   category_state::onError, category_state::toggleSearchBar>;

} // namespace zendor::catalogue
