#pragma once

#include "core/base/theme_mode.h"

#include <QColor>
#include <QString>

namespace zendor {

// The twenty named colours every screen takes by name.
struct AppColors {
    QColor primary;
    QColor text;
    QColor danger;
    QColor introSlide1;
    QColor introSlide2;
    QColor introSlide3;
    QColor introSlide4;
    QColor textAlt;
    QColor surface;
    QColor accent;
    QColor indicator;
    QColor titleText;
    QColor outline;
    QColor card;
    QColor hint;
    QColor background;
    QColor positive;
    QColor negative;
    QColor blue;
    QColor foreground;

    // The light set for light, the dark set for any other mode.
    static AppColors forMode(ThemeMode mode);

    friend bool operator==(const AppColors&, const AppColors&) = default;
};

} // namespace zendor
