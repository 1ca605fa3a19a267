/*
 * Maps the theme mode to a name and back; matching is case-sensitive, so "Light" gives dark.
 */
#include "core/base/theme_mode.h"

namespace zendor {

ThemeMode themeModeFromName(const QString& name)
{
    return name == QLatin1String("light") ? ThemeMode::light : ThemeMode::dark;
}

QString themeModeName(ThemeMode mode)
{
    return mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
}

} // namespace zendor
