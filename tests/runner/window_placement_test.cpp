#include "engine/include/zendor_window_placement.h"

#include <gtest/gtest.h>

namespace zendor {
namespace {

struct PlacementCase {
    const char* name;
    PlacementInput input;
    PlacementPoint expected;
};

PlacementInput at(PlacementRect work, int monitorHeight, int windowWidth = 540, int windowHeight = 700)
{
    return PlacementInput{work, monitorHeight, 540, 700, windowWidth, windowHeight};
}

TEST(WindowPlacement, PlacesAsTheTableSays)
{
    const PlacementCase cases[] = {
        // 1920 x 1080, 40 px taskbar at the bottom: (1040 - 700) / 2 - 60.
        {"worked example", at({0, 0, 1920, 1040}, 1080), {690, 110}},
        // No taskbar: a quarter of the free height.
        {"auto-hidden taskbar", at({0, 0, 1920, 1080}, 1080), {690, 95}},
        // A left taskbar shifts the work area; the window follows it.
        {"left taskbar", at({60, 0, 1920, 1080}, 1080), {60 + 660, 95}},
        // A top taskbar: 40 px off the height, and the window starts below it.
        {"top taskbar", at({0, 40, 1920, 1080}, 1080), {690, 40 + 110}},
        // 150 %: 810 x 1050 does not fit below the formula's y; kept inside.
        {"150 % on 1080p", at({0, 0, 1920, 1020}, 1080, 810, 1050), {690, 0}},
        {"150 % on a tall monitor", at({0, 0, 2560, 1380}, 1440, 810, 1050), {1010, 250}},
        // The monitor right of the primary one.
        {"second monitor", at({1920, 0, 3840, 1040}, 1080), {1920 + 690, 110}},
        // Smaller than the window: pinned to the work area's top left.
        {"tiny work area", at({0, 0, 500, 600}, 640), {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeWindow(c.input), c.expected) << c.name;
}

} // namespace
} // namespace zendor
