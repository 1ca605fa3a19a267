/*
 * Converts between the amount field's text and whole toman. Everything that needs the number goes
 * through parse, and everything written back goes through grouped, so the two must agree on the
 * comma as separator.
 */
#include "features/store/wallet/presentation/amount_text.h"

#include "core/utils/digits.h"

#include <QLocale>

#include <limits>

namespace zendor::store::amount_text {
namespace {

constexpr qint64 kStep = 1000;

std::optional<qint64> parse(const QString& text)
{
    bool ok = false;
    // Commas are dropped wherever they stand, so "1,2345" reads as 12345 and can be grouped anew.
    // Empty or overflowing text clears ok.
    const qint64 value = QString(text).remove(QLatin1Char(',')).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Exact at every size: a double would round amounts past 2^53.
QString grouped(qint64 value)
{
    // A fixed English locale gives the commas parse expects, whatever the system locale is.
    return QLocale(QLocale::English).toString(value);
}

} // namespace

qint64 read(const QString& text)
{
    return parse(text).value_or(0);
}

QString keepDigits(const QString& text)
{
    QString kept;
    for (const QChar c : toLatinDigits(text)) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','))
            kept.append(c);
    }
    return kept;
}

QString reformat(const QString& text)
{
    if (text.isEmpty() || text.startsWith(QLatin1Char('0')))
        return {};
    const std::optional<qint64> value = parse(text);
    return value ? grouped(*value) : QString();
}

QString plusThousand(const QString& text)
{
    const qint64 value = read(text);
    // Compared before adding, because the sum itself would overflow.
    if (value > std::numeric_limits<qint64>::max() - kStep)
        return grouped(value);
    return grouped(value + kStep);
}

std::optional<QString> minusThousand(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const qint64 value = read(text);
    // 1,000 or less empties the field instead of showing 0; 1,500 becomes 500.
    return value <= kStep ? QString() : grouped(value - kStep);
}

} // namespace zendor::store::amount_text
