#include "features/store/wallet/presentation/amount_text.h"

#include "core/utils/money.h"

namespace zendor::amount_text {
namespace {

constexpr qint64 kStep = 1000;

std::optional<qint64> parse(const QString& text)
{
    bool ok = false;
    const qint64 value = QString(text).remove(QLatin1Char(',')).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString grouped(qint64 value)
{
    return formatPrice(static_cast<double>(value));
}

} // namespace

qint64 read(const QString& text)
{
    return parse(text).value_or(0);
}

QString keepDigits(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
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
    return grouped(read(text) + kStep);
}

std::optional<QString> minusThousand(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const qint64 value = read(text);
    return value <= kStep ? QString() : grouped(value - kStep);
}

} // namespace zendor::amount_text
