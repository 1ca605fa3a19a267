// Where the fixed-size main window goes on its monitor. Pure, so that the
// Windows runner and the Linux view place it the same way and tests can
// check it without a screen.
#ifndef ZENDOR_WINDOW_PLACEMENT_H
#define ZENDOR_WINDOW_PLACEMENT_H

#include <algorithm>

namespace zendor {

struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct PlacementPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlacementPoint&) const = default;
};

struct PlacementInput {
    PlacementRect workArea; // of the monitor that holds the origin
    int monitorHeight = 0; // full height of that monitor
    int logicalWidth = 0; // unscaled size, which the centring uses
    int logicalHeight = 0;
    int windowWidth = 0; // the window's real (scaled, framed) size
    int windowHeight = 0;
};

// Centred across, lifted by one and a half taskbar heights above the centre
// (a quarter of the free height when there is no taskbar), computed with the
// unscaled size. The result is then offset by the work area's origin and kept
// inside the work area at the window's real size, so a left or top taskbar or a
// high scale never pushes the window under the taskbar or off the monitor.
inline PlacementPoint placeWindow(const PlacementInput& in)
{
    const int workWidth = in.workArea.width();
    const int workHeight = in.workArea.height();
    const int taskbar = in.monitorHeight - workHeight;

    const int x = (workWidth - in.logicalWidth) / 2;
    const int y = taskbar < 1 ? (workHeight - in.logicalHeight) / 4
                              : static_cast<int>((workHeight - in.logicalHeight) / 2 - 1.5 * taskbar);

    const auto keepInside = [](int position, int low, int high) { return std::max(low, std::min(position, high)); };
    return {keepInside(in.workArea.left + x, in.workArea.left, in.workArea.right - in.windowWidth),
            keepInside(in.workArea.top + y, in.workArea.top, in.workArea.bottom - in.windowHeight)};
}

} // namespace zendor

#endif
