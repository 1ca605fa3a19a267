/*
 * Names the kinds of preference value and words the error for a read that expects another kind.
 */
#include "core/storage/preference_value.h"

namespace zendor {

QString preferenceKindName(const PreferenceValue& value)
{
    // In the order of PreferenceValue's alternatives: a double has index 3 and gives "real".
    static const char* const names[] = {"text", "bool", "integer", "real", "list of texts"};
    return QString::fromLatin1(names[value.index()]);
}

PreferenceTypeError::PreferenceTypeError(const QString& key, const QString& expected, const PreferenceValue& found)
    : std::runtime_error(QStringLiteral("The preference \"%1\" holds a %2, not a %3")
                             .arg(key, preferenceKindName(found), expected)
                             .toStdString())
{
}

} // namespace zendor
