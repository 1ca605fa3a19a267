#pragma once

#include <QMargins>

namespace zendor {

// The margins and gaps of the layouts, in logical pixels. Named after their size like the text
// styles, so a distance reads the same wherever it is used; a one-off distance stays a named
// constant beside the page that needs it.
struct Spacing {
    static constexpr int none = 0;
    static constexpr int px2 = 2;
    static constexpr int px4 = 4;
    static constexpr int px6 = 6;
    static constexpr int px8 = 8;
    static constexpr int px10 = 10;
    static constexpr int px12 = 12;
    static constexpr int px14 = 14;
    static constexpr int px16 = 16;
    static constexpr int px20 = 20;
    static constexpr int px24 = 24;
    static constexpr int px32 = 32;

    static constexpr QMargins noMargins{};
    static constexpr QMargins all(int side) { return {side, side, side, side}; }
};

} // namespace zendor
