#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace zendor {

using Duration = std::chrono::milliseconds;

// ISO 8601 date or date-time ("2024-03-20", "2024-03-20T09:05:07.123Z",
// "2024-03-20 09:05:07+03:30"). Without an offset the text is local time;
// with "Z" or an offset the result is UTC. Anything else gives none.
std::optional<QDateTime> tryParseDateTime(const QString& text);

// The same instant as a local date-time.
QDateTime toLocalDateTime(const QDateTime& dateTime);

std::optional<QDateTime> parseLocalDateTime(const std::optional<QString>& text);

// "1403/01/01 - 09:05:07" (or "- 09:05" without seconds) in local time;
// empty for none or an unreadable text.
QString formatIsoAsJalali(const std::optional<QString>& text, bool withSeconds = true);
std::optional<QString> formatIsoAsJalaliOrNull(const std::optional<QString>& text);
// "1403/01/01" in local time; empty for an unreadable text.
QString formatIsoDateAsJalali(const QString& text);

// a - b.
Duration durationBetween(const QDateTime& a, const QDateTime& b);

// From `from` (now when none) to the text's instant; zero for none or an
// unreadable text, negative for a time in the past.
Duration timeUntil(const std::optional<QString>& text, const std::optional<QDateTime>& from = std::nullopt);

} // namespace zendor
