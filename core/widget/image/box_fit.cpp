/*
 * Works out how large a picture is drawn in a box for a given fit, from the two sizes alone.
 */
#include "core/widget/image/box_fit.h"

namespace zendor {

QSizeF fittedSize(const QSizeF& image, const QSizeF& box, BoxFit fit)
{
    switch (fit) {
    case BoxFit::fill:
        return box;
    case BoxFit::contain:
        return image.scaled(box, Qt::KeepAspectRatio);
    case BoxFit::cover:
        return image.scaled(box, Qt::KeepAspectRatioByExpanding);
    case BoxFit::fitWidth:
        // The height follows the width: 400 × 200 in a box 100 wide gives 100 × 50. The picture's
        // width must not be zero.
        return {box.width(), image.height() * box.width() / image.width()};
    case BoxFit::fitHeight:
        return {image.width() * box.height() / image.height(), box.height()};
    case BoxFit::none:
        break;
    case BoxFit::scaleDown:
        if (image.width() > box.width() || image.height() > box.height())
            return image.scaled(box, Qt::KeepAspectRatio);
        break;
    }
    return image;
}

} // namespace zendor
