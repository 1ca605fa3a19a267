#pragma once

#include "core/base/model/union.h"

namespace zendor::home {

namespace home_event {
struct pageChanged {
    int currentIndex = 0;
    int length = 0;
    ZENDOR_CASE(HomeEvent, pageChanged, currentIndex, length)
};
struct getBanner {
    ZENDOR_CASE(HomeEvent, getBanner)
};
// notify false: a silent refresh, the list stays on screen.
struct getSuggestedPackages {
    bool notify = true;
    ZENDOR_CASE(HomeEvent, getSuggestedPackages, notify)
};
struct getMySubscriptions {
    ZENDOR_CASE(HomeEvent, getMySubscriptions)
};
} // namespace home_event

using HomeEvent = model::Union<home_event::pageChanged, home_event::getBanner, home_event::getSuggestedPackages,
                               home_event::getMySubscriptions>;

} // namespace zendor::home
