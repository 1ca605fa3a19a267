#pragma once

#include "core/widget/image/app_image.h"
#include "tests/test_support/eventually.h"

namespace zendor::test {

// Processes events until image is in phase; false after the time-out.
inline bool reachesPhase(const AppImage& image, AppImage::Phase phase)
{
    return eventually([&] { return image.phase() == phase; });
}

} // namespace zendor::test
