#pragma once

#include "core/widget/theme/app_colors.h"
#include "core/widget/theme/app_text_styles.h"

#include <QFont>
#include <QPalette>
#include <QString>

namespace zendor {

// What styles the toolkit's own widgets: a palette, a style sheet generated from the
// tokens and the default font ("Dana" with "Calibri" behind it).
struct ThemeData {
    ThemeMode mode = ThemeMode::light;
    QPalette palette;
    QString styleSheet;
    QFont defaultFont;
    QColor appBarBackground;
    QColor snackBarBackground;
    QColor pageBackground;
    // Where the keyboard's focus is: a line of focusRing with a line of focusRingHalo inside
    // it, so that one of the two stands out of whatever the control is drawn on (the teal app
    // bar, a page, a card, an intro slide).
    QColor focusRing;
    QColor focusRingHalo;
};

// The bundle every screen reads its colours and text styles from; immutable.
class AppTheme {
public:
    explicit AppTheme(ThemeMode mode);

    const ThemeData& themeData() const { return themeData_; }
    const AppTextStyles& textStyles() const { return textStyles_; }
    const AppColors& colors() const { return colors_; }
    ThemeMode mode() const { return themeData_.mode; }

private:
    AppColors colors_;
    AppTextStyles textStyles_;
    ThemeData themeData_;
};

} // namespace zendor
