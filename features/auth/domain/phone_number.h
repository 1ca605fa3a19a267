#pragma once

#include <QString>

namespace zendor::auth {

// What the sign-in pages accept and send. Persian and Arabic-Indic digits count as the
// Latin ones: a caller normalises with toLatinDigits first.

// At least 11 characters, not blank, matching "^09\d{2}\s*?\d{3}\s*?\d{4}$".
bool isValidPhoneNumber(const QString& phone);
// "98" followed by the number without its first character: 0912… becomes 98912….
QString internationalPhoneNumber(const QString& phone);
// Exactly 6 characters once surrounding blanks are removed.
bool isValidVerificationCode(const QString& code);

inline constexpr int kPhoneNumberMaxLength = 11;
inline constexpr int kVerificationCodeLength = 6;

} // namespace zendor::auth
