#pragma once

#include "core/base/model/enum.h"

#include <QString>

namespace zendor {

// Below the theme, so that what stores the user's choice needs no colours.
enum class ThemeMode { light, dark };
ZENDOR_ENUM(ThemeMode, light, dark)

// "light" gives the light mode; any other name the dark mode.
ThemeMode themeModeFromName(const QString& name);
QString themeModeName(ThemeMode mode);

} // namespace zendor
