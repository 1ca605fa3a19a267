#include "core/utils/date_time.h"

#include "core/utils/jalali.h"

#include <QRegularExpression>

namespace zendor {

namespace {

const QRegularExpression& isoPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))" // date
                       R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)" // time
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)")); // zone
    return pattern;
}

int capturedInt(const QRegularExpressionMatch& match, int group)
{
    return match.hasCaptured(group) ? match.captured(group).toInt() : 0;
}

int millisecondsOfFraction(const QRegularExpressionMatch& match)
{
    if (!match.hasCaptured(7))
        return 0;
    // Finer digits than milliseconds are dropped: QDateTime keeps no more.
    return match.captured(7).leftJustified(3, u'0', true).toInt();
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString jalaliDateText(const QDate& date)
{
    const JalaliDate jalali = gregorianToJalali(date.year(), date.month(), date.day());
    return QStringLiteral("%1/%2/%3").arg(jalali.year).arg(twoDigits(jalali.month), twoDigits(jalali.day));
}

} // namespace

std::optional<QDateTime> tryParseDateTime(const QString& text)
{
    const QRegularExpressionMatch match = isoPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(capturedInt(match, 1), capturedInt(match, 2), capturedInt(match, 3));
    const QTime time(capturedInt(match, 4), capturedInt(match, 5), capturedInt(match, 6),
                     millisecondsOfFraction(match));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    if (!match.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);

    QDateTime utc(date, time, Qt::UTC);
    if (match.hasCaptured(9)) {
        const int hours = capturedInt(match, 10);
        const int minutes = capturedInt(match, 11);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        utc = utc.addSecs(-sign * (hours * 3600 + minutes * 60));
    }
    return utc;
}

QDateTime toLocalDateTime(const QDateTime& dateTime)
{
    return dateTime.timeSpec() == Qt::LocalTime ? dateTime : dateTime.toLocalTime();
}

std::optional<QDateTime> parseLocalDateTime(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> parsed = tryParseDateTime(*text);
    if (!parsed)
        return std::nullopt;
    return toLocalDateTime(*parsed);
}

QString formatIsoAsJalali(const std::optional<QString>& text, bool withSeconds)
{
    const std::optional<QDateTime> local = parseLocalDateTime(text);
    if (!local)
        return {};
    const QTime time = local->time();
    QString result = jalaliDateText(local->date()) + QStringLiteral(" - ") + twoDigits(time.hour()) + QLatin1Char(':') +
                     twoDigits(time.minute());
    if (withSeconds)
        result += QLatin1Char(':') + twoDigits(time.second());
    return result;
}

std::optional<QString> formatIsoAsJalaliOrNull(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return formatIsoAsJalali(text);
}

QString formatIsoDateAsJalali(const QString& text)
{
    const std::optional<QDateTime> local = parseLocalDateTime(text);
    return local ? jalaliDateText(local->date()) : QString();
}

Duration durationBetween(const QDateTime& a, const QDateTime& b)
{
    return Duration(b.msecsTo(a));
}

Duration timeUntil(const std::optional<QString>& text, const std::optional<QDateTime>& from)
{
    const std::optional<QDateTime> target = parseLocalDateTime(text);
    if (!target)
        return Duration::zero();
    return durationBetween(*target, from.value_or(QDateTime::currentDateTime()));
}

} // namespace zendor
