#pragma once

#include <QSizeF>

namespace zendor {

enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

// The size a picture of its own size image takes in a box of the given size.
QSizeF fittedSize(const QSizeF& image, const QSizeF& box, BoxFit fit);

} // namespace zendor
