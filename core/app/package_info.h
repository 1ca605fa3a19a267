#pragma once

#include <QString>

#include <optional>

namespace zendor {

// The application's version as the platform reports it: "1.0.30+30" is the version
// name 1.0.30 with the build number 30 (the runner's version resource carries the same).
struct PackageInfo {
    QString versionName;
    QString buildNumber;

    // The installed application's.
    static PackageInfo current();
    // "name+build"; without "+" the whole text is the name and the build is empty.
    static PackageInfo parse(const QString& version);

    // The build number as a whole number; none when it is not one.
    std::optional<int> buildNumberValue() const;
    // "1.0.30 (30)": the version name, a blank and the build number in brackets.
    QString versionText() const;
};

inline const QString kApplicationVersion = QStringLiteral("1.0.30+30");

} // namespace zendor
