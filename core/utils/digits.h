#pragma once

#include <QString>

#include <optional>

namespace zendor {

// Replaces Persian digits (U+06F0..U+06F9) and Arabic-Indic digits
// (U+0660..U+0669) by 0..9. Some Persian keyboard layouts type the
// Arabic-Indic forms, and the server only understands Latin digits.
QString toLatinDigits(const QString& text);
std::optional<QString> toLatinDigits(const std::optional<QString>& text);

// The number in Latin digits; empty for none.
QString numberText(std::optional<qint64> value);

} // namespace zendor
