#pragma once

#include <QString>

#include <QtGlobal>
#include <optional>

// The charge sheet's amount field holds whole toman as grouped digits ("12,345").
namespace zendor::store::amount_text {

// The field's number; empty or unreadable text (beyond 64 bits included) is 0.
qint64 read(const QString& text);
// Only the digits, as 0 to 9 (Persian and Arabic-Indic ones too), and the grouping commas stay.
QString keepDigits(const QString& text);
// What the field shows after the user changed it: a leading 0 or an unreadable number
// empties it, anything else is grouped again.
QString reformat(const QString& text);
// A thousand more; at the largest amounts the field stays as it is.
QString plusThousand(const QString& text);
// None leaves the field as it is.
std::optional<QString> minusThousand(const QString& text);

} // namespace zendor::store::amount_text
