#pragma once

#include <QString>

#include <QtGlobal>
#include <optional>

namespace zendor {

// The API counts money in thousands of toman. Convert once, rounding, so that
// binary floating point never shows 999,999 where a million was meant. An
// amount that is not finite or does not fit in whole toman throws
// json::KindError, as a value of the wrong kind does: the answer is not usable.
qint64 tomanFromApiAmount(double thousandsOfToman);
// The same for an amount the answer may leave out.
std::optional<qint64> tomanFromApiAmount(const std::optional<double>& thousandsOfToman);
// What the user typed in toman, as the API expects it.
double apiAmountFromToman(qint64 toman);

// "#,##0": Latin digits, "," every three digits, rounded to a whole number
// (half away from zero), however large; none, infinity and NaN give the empty
// text. Callers add their own currency word.
QString formatPrice(std::optional<double> value);

} // namespace zendor
