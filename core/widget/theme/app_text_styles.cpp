/*
 * Builds text styles for the theme and turns each into a QFont on request. A style is plain data
 * passed by value, so the helpers change only their own copy.
 */
#include "core/widget/theme/app_text_styles.h"

namespace zendor {
namespace {

TextStyle styleOf(FontSize size, const QColor& color)
{
    TextStyle style;
    style.color = color;
    style.size = fontSizeValue(size);
    return style;
}

} // namespace

// Qt tries the families in list order, so the style's own family goes first. Pixel sizes are whole
// numbers, hence the rounding: 14.4 gives 14.
QFont TextStyle::font() const
{
    QFont result;
    QStringList families{family};
    families += fallbackFamilies;
    result.setFamilies(families);
    result.setPixelSize(qRound(size));
    result.setWeight(static_cast<QFont::Weight>(weight));
    return result;
}

TextStyle boldTextStyle(TextStyle style)
{
    style.weight = 700;
    return style;
}

TextStyle withDanaFont(TextStyle style)
{
    style.family = kDanaFamily;
    return style;
}

AppTextStyles::AppTextStyles(const QColor& textColor)
    : px12(styleOf(FontSize::px12, textColor)),
      px13(styleOf(FontSize::px13, textColor)),
      px14(styleOf(FontSize::px14, textColor)),
      px15(styleOf(FontSize::px15, textColor)),
      px16(styleOf(FontSize::px16, textColor)),
      px18(styleOf(FontSize::px18, textColor)),
      px20(styleOf(FontSize::px20, textColor)),
      px21(styleOf(FontSize::px21, textColor))
{
}

} // namespace zendor
