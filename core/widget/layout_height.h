#pragma once

#include <QLayout>

namespace zendor {

// The height layout wants at width, whether or not its content wraps.
inline int layoutHeightFor(const QLayout* layout, int width)
{
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

} // namespace zendor
