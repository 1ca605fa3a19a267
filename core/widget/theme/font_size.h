/*
 * Declares the text sizes the theme can use and their conversion to pixels.
 */
#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <array>

namespace zendor {

// A new size must go into the enum, the macro's list, the array with its count, and
// fontSizeValue's switch.
enum class FontSize { px30, px21, px20, px18, px16, px15, px14, px13, px12 };
ZENDOR_ENUM(FontSize, px30, px21, px20, px18, px16, px15, px14, px13, px12)

inline constexpr std::array<FontSize, 9> allFontSizes{FontSize::px30, FontSize::px21, FontSize::px20,
                                                      FontSize::px18, FontSize::px16, FontSize::px15,
                                                      FontSize::px14, FontSize::px13, FontSize::px12};

// Size in logical pixels: the number in the value's name.
double fontSizeValue(FontSize size);

} // namespace zendor
