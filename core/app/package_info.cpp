/*
 * Splits the built-in version text at its first plus sign and turns the halves into display text
 * or a number.
 */
#include "core/app/package_info.h"

namespace zendor {

PackageInfo PackageInfo::current()
{
    return parse(kApplicationVersion);
}

PackageInfo PackageInfo::parse(const QString& version)
{
    const qsizetype plus = version.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return {version, QString()};
    // For "1.0.30+30" the plus is at index 6, giving "1.0.30" and "30".
    return {version.left(plus), version.mid(plus + 1)};
}

std::optional<int> PackageInfo::buildNumberValue() const
{
    bool ok = false;
    const int value = buildNumber.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString PackageInfo::versionText() const
{
    return versionName + QStringLiteral(" (") + buildNumber + QLatin1Char(')');
}

} // namespace zendor
