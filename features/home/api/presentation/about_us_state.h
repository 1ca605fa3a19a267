/*
 * The states that the about request passes through, joined in one union. AboutUsDialog::onState
 * lists its handlers in the order of the union's cases, so the two must change together.
 */
#pragma once

#include "core/base/model/union.h"
#include "core/network/data_state.h"

#include <QString>

#include <optional>

namespace zendor::home {

namespace about_us_state {
struct initial {
    ZENDOR_CASE(AboutUsState, initial)
};
struct loading {
    ZENDOR_CASE(AboutUsState, loading)
};
struct onError {
    DataFailed error;
    ZENDOR_CASE(AboutUsState, onError, error)
};
struct onResponse {
    // Nullopt when the answer held no data or no text.
    std::optional<QString> aboutUsDescription;
    ZENDOR_CASE(AboutUsState, onResponse, aboutUsDescription)
};
} // namespace about_us_state

using AboutUsState =
    model::Union<about_us_state::initial, about_us_state::loading, about_us_state::onError, about_us_state::onResponse>;

} // namespace zendor::home
