/*
 * Maps each FontSize to its pixel size as a double.
 */
#include "core/widget/theme/font_size.h"

namespace zendor {

double fontSizeValue(FontSize size)
{
    switch (size) {
    case FontSize::px30:
        return 30.0;
    case FontSize::px21:
        return 21.0;
    case FontSize::px20:
        return 20.0;
    case FontSize::px18:
        return 18.0;
    case FontSize::px16:
        return 16.0;
    case FontSize::px15:
        return 15.0;
    case FontSize::px14:
        return 14.0;
    case FontSize::px13:
        return 13.0;
    case FontSize::px12:
        return 12.0;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it gets
    // 14.
    return 14.0;
}

} // namespace zendor
