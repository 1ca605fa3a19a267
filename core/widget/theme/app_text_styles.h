#pragma once

#include "core/widget/theme/font_size.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace zendor {

inline const QString kDanaFamily = QStringLiteral("Dana");
inline const QString kFallbackFamily = QStringLiteral("Calibri");

struct TextStyle {
    QString family = kDanaFamily;
    QStringList fallbackFamilies{kFallbackFamily};
    int weight = 400;
    QColor color;
    double size = 14.0;
    // Merges with the surrounding default style.
    bool inherit = true;

    // The font of this style: family then fallbacks, size in logical pixels.
    QFont font() const;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A copy of style with weight 700; size and colour stay.
TextStyle boldTextStyle(TextStyle style);
// A copy of style with the family "Dana".
TextStyle withDanaFont(TextStyle style);

// One style per size from px12 to px21, all in "Dana", weight 400, the palette's text colour.
struct AppTextStyles {
    TextStyle px12;
    TextStyle px13;
    TextStyle px14;
    TextStyle px15;
    TextStyle px16;
    TextStyle px18;
    TextStyle px20;
    TextStyle px21;

    explicit AppTextStyles(const QColor& textColor);

    friend bool operator==(const AppTextStyles&, const AppTextStyles&) = default;
};

} // namespace zendor
