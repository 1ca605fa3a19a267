#include "core/widget/theme/app_theme.h"

namespace zendor {
namespace {

QString css(const QColor& color)
{
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : QStringLiteral("rgba(%1, %2, %3, %4)")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha());
}

QPalette paletteOf(const AppColors& c)
{
    QPalette p;
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.card);
    p.setColor(QPalette::AlternateBase, c.surface);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::PlaceholderText, c.hint);
    p.setColor(QPalette::Button, c.card);
    p.setColor(QPalette::ButtonText, c.foreground);
    p.setColor(QPalette::BrightText, c.background);
    p.setColor(QPalette::Highlight, c.primary);
    p.setColor(QPalette::HighlightedText, c.background);
    p.setColor(QPalette::Link, c.blue);
    p.setColor(QPalette::ToolTipBase, c.surface);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::Light, c.surface);
    p.setColor(QPalette::Mid, c.hint);
    p.setColor(QPalette::Dark, c.outline);
    p.setColor(QPalette::Shadow, c.outline);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.hint);
    return p;
}

QString styleSheetOf(const AppColors& c)
{
    // The current choice of an open list in the primary hue, made dark or light enough to be
    // read on the list's surface.
    const QColor currentChoice = c.surface.lightness() > 127 ? c.primary.darker(170) : c.primary.lighter(170);
    // Only the toolkit's plain widgets; the kit paints its own components.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 6px; }\n"
               "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 24px; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }\n"
               "QToolTip { background: %3; color: %1; border: none; }\n"
               "QProgressBar { background: %4; border: none; border-radius: 2px; }\n"
               "QProgressBar::chunk { background: %5; border-radius: 2px; }\n"
               // Each indicator keeps its shape when checked: a ring for a radio.
               "QCheckBox::indicator { width: 14px; height: 14px; border: 2px solid %2; border-radius: 4px; }\n"
               "QCheckBox::indicator:checked { background: %6; border-color: %6; }\n"
               "QRadioButton::indicator { width: 14px; height: 14px; border: 2px solid %2; border-radius: 9px; }\n"
               "QRadioButton::indicator:checked { width: 8px; height: 8px; border: 5px solid %6; }\n"
               // An open drop-down list is a surface of its own over the page, framed; the
               // current choice is in the primary hue and the one under the pointer or the
               // arrows filled with it.
               "QComboBox QAbstractItemView { background: %3; color: %1; border: 1px solid %7;"
               " border-radius: 8px; padding: 4px; outline: none;"
               " selection-background-color: %5; selection-color: %8; }\n"
               "QComboBox QAbstractItemView::item { min-height: 36px; padding: 0px 12px; }\n"
               // The list's rows are drawn as the list's menu items; a box property here would
               // give them the menu's sizes.
               "QComboBox::item:checked { color: %9; }\n"
               "QComboBox::item:selected { background: %5; color: %8; }\n")
        .arg(css(c.text), css(c.hint), css(c.surface), css(c.accent), css(c.primary), css(c.positive), css(c.outline),
             css(c.foreground), css(currentChoice));
}

QFont defaultFontOf()
{
    QFont font;
    font.setFamilies({kDanaFamily, kFallbackFamily});
    font.setPixelSize(14);
    return font;
}

} // namespace

AppTheme::AppTheme(ThemeMode mode)
    : colors_(AppColors::forMode(mode)),
      textStyles_(colors_.text),
      themeData_{
          .mode = mode,
          .palette = paletteOf(colors_),
          .styleSheet = styleSheetOf(colors_),
          .defaultFont = defaultFontOf(),
          .appBarBackground = colors_.primary,
          .snackBarBackground = colors_.background,
          .pageBackground = colors_.background,
          .focusRing = colors_.text,
          .focusRingHalo = colors_.background,
      }
{
}

} // namespace zendor
