#pragma once

#include <QString>

#include <optional>

namespace zendor {

// Replaces Persian digits (U+06F0..U+06F9) and Arabic-Indic digits
// (U+0660..U+0669) by 0..9. Some Persian keyboard layouts type the
// Arabic-Indic forms, and the server only understands Latin digits.
QString toLatinDigits(const QString& text);
std::optional<QString> toLatinDigits(const std::optional<QString>& text);

// A whole number as typed into a number field: an optional sign and decimal digits, Persian,
// Arabic-Indic or Latin alike, blanks around them ignored; none otherwise. A number too large
// to hold gives the largest (or smallest) value, so it counts as above (or below) any range.
std::optional<qint64> readWholeNumber(const QString& text);

// The number in Latin digits; empty for none.
QString numberText(std::optional<qint64> value);

} // namespace zendor
