/*
 * Holds the Persian wording of the settings page: its title, the menu headings, the version line
 * and the reset button's accessible name.
 */
#pragma once

#include <QString>

namespace zendor::settings_texts {

inline const QString title = QStringLiteral("تنظیمات");
inline const QString fontStyle = QStringLiteral("نوع قلم");
inline const QString fontSize = QStringLiteral("اندازه قلم");
inline const QString imageSize = QStringLiteral("اندازه بزرگنمایی تصویر");
// Ends in a space because the version number is appended directly.
inline const QString version = QStringLiteral("نسخه ");
inline const QString reset = QStringLiteral("بازگرداندن تنظیمات پیش‌فرض");

} // namespace zendor::settings_texts
