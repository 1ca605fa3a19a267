#include "core/utils/digits.h"

#include <QRegularExpression>

#include <limits>

namespace zendor {

namespace {

constexpr char16_t persianZero = u'\u06F0';
constexpr char16_t arabicIndicZero = u'\u0660';

bool isInDigitBlock(char16_t c, char16_t zero)
{
    return c >= zero && c <= zero + 9;
}

} // namespace

QString toLatinDigits(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        const char16_t c = ch.unicode();
        if (isInDigitBlock(c, persianZero))
            ch = QChar(u'0' + (c - persianZero));
        else if (isInDigitBlock(c, arabicIndicZero))
            ch = QChar(u'0' + (c - arabicIndicZero));
    }
    return result;
}

std::optional<QString> toLatinDigits(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return toLatinDigits(*text);
}

std::optional<qint64> readWholeNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)([0-9]+)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(toLatinDigits(text));
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.captured(1) == QLatin1String("-");
    bool ok = false;
    const qint64 magnitude = match.captured(2).toLongLong(&ok);
    if (!ok)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -magnitude : magnitude;
}

QString numberText(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace zendor
