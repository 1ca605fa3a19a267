#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <variant>

namespace zendor {

// The kinds of value the preferences keep, each kept as its own kind.
using PreferenceValue = std::variant<QString, bool, qint64, double, QStringList>;

QString preferenceKindName(const PreferenceValue& value);

// A read that expects another kind than the key holds.
class PreferenceTypeError : public std::runtime_error {
public:
    PreferenceTypeError(const QString& key, const QString& expected, const PreferenceValue& found);
};

} // namespace zendor
