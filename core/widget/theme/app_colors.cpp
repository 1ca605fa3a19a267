/*
 * Holds the light and the dark palette as fixed values and hands out a copy of one by theme mode.
 * Both are built through argb, so each value is written as alpha, red, green, blue.
 */
#include "core/widget/theme/app_colors.h"

namespace zendor {
namespace {

QColor argb(QRgb value)
{
    // The QColor constructor that takes a QRgb ignores its alpha; fromRgba keeps it, so 0x7F00D1AB
    // stays about half transparent (127 of 255).
    return QColor::fromRgba(value);
}

// The initialisers must stand in the order AppColors declares its fields, and a field left out
// would compile as an invalid colour. A new colour therefore needs an entry here and in
// darkColors.
AppColors lightColors()
{
    return AppColors{
        .primary = argb(0xFF17BEBB),
        .text = argb(0xFF1B2D45),
        .danger = argb(0xFFD62246),
        .introSlide1 = argb(0xFF6C0F4E),
        .introSlide2 = argb(0xFF3383DB),
        .introSlide3 = argb(0xFFDB45A5),
        .introSlide4 = argb(0xFF43275E),
        .textAlt = argb(0xFF1B2D45),
        .surface = argb(0xFFF5F5F5),
        .accent = argb(0x7F00D1AB),
        .indicator = argb(0xFF00214D),
        .titleText = argb(0xFF00214D),
        .outline = argb(0xFF2D334A),
        .card = argb(0xFFF4F9F9),
        .hint = argb(0xFFB2B2B2),
        .background = argb(0xFFFFFFFE),
        .positive = argb(0xFF28B5B5),
        .negative = argb(0xFFFF2163),
        .blue = argb(0xFF0075F2),
        .foreground = argb(0xFF00214D),
    };
}

AppColors darkColors()
{
    // Here accent is opaque while the light one lets its background through. The text, textAlt,
    // indicator, titleText and foreground colours share one value, where the light set has two.
    return AppColors{
        .primary = argb(0xFF0F7D79),
        .text = argb(0xFFEAEFF4),
        .danger = argb(0xFFA41A37),
        .introSlide1 = argb(0xFF500A3A),
        .introSlide2 = argb(0xFF2666A6),
        .introSlide3 = argb(0xFFB03483),
        .introSlide4 = argb(0xFF341A4C),
        .textAlt = argb(0xFFEAEFF4),
        .surface = argb(0xFF424242),
        .accent = argb(0xFF007F6B),
        .indicator = argb(0xFFEAEFF4),
        .titleText = argb(0xFFEAEFF4),
        .outline = argb(0xFF878F9C),
        .card = argb(0xFF2A2D32),
        .hint = argb(0xFF6D6D6D),
        .background = argb(0xFF121212),
        .positive = argb(0xFF206969),
        .negative = argb(0xFFB21038),
        .blue = argb(0xFF00549D),
        .foreground = argb(0xFFEAEFF4),
    };
}

} // namespace

AppColors AppColors::forMode(ThemeMode mode)
{
    // Each set is built once, on the first call; callers get copies, so changing one does not
    // affect the others.
    static const AppColors light = lightColors();
    static const AppColors dark = darkColors();
    return mode == ThemeMode::light ? light : dark;
}

} // namespace zendor
