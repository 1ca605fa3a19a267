/*
 * Checks the reading of ISO date texts and their conversion to local time, to Jalali text and to
 * durations. Results depend on the process time zone, so tests whose outcome could change with it
 * first hold a ScopedTimeZone, which sets TZ and restores it on leaving the scope. TZ is shared by
 * the whole process, so these tests must not run beside other threads that read or set it.
 */
#include "core/utils/date_time.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace zendor {
namespace {

using namespace std::chrono_literals;

// Sets the process time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    // The old value is read in the initializers, before the body overwrites it. m_had tells an
    // unset variable from one set to an empty value, which m_old alone would not.
    explicit ScopedTimeZone(const char* posixZone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", posixZone);
        // Makes the C library read TZ again; changing the variable alone may leave the former zone
        // in use.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

// POSIX zone names: no tzdata needed. "IRST-3:30" is UTC+03:30.
constexpr const char* tehran = "IRST-3:30";
// POSIX offsets count westward, so EST5 is UTC-05:00.
constexpr const char* newYork = "EST5";
constexpr const char* utc = "UTC0";

// An offset in the text moves the time, and the date may move with it: 23:30Z on 19 March is 03:00
// on 20 March in Tehran, the first day of 1403. In New York, 03:00-0100 is 04:00Z and so 23:00 the
// day before.
TEST(FormatIsoAsJalali, ConvertsToTheDevicesLocalTime)
{
    const struct {
        const char* zone;
        const char* iso;
        bool withSeconds;
        const char* expected;
    } cases[] = {
        {tehran, "2024-03-19T23:30:00Z", true, "1403/01/01 - 03:00:00"},
        {tehran, "2024-03-19T23:30:00Z", false, "1403/01/01 - 03:00"},
        {tehran, "2024-03-20T09:05:07", true, "1403/01/01 - 09:05:07"}, // no offset: already local
        {tehran, "2024-03-20 09:05:07", false, "1403/01/01 - 09:05"}, // space separator
        {utc, "2024-03-19T23:30:00Z", true, "1402/12/29 - 23:30:00"},
        {utc, "2024-03-20T02:00:00+03:30", true, "1402/12/29 - 22:30:00"},
        {newYork, "2024-03-20T03:00:00.250Z", true, "1402/12/29 - 22:00:00"},
        {newYork, "2024-03-20T03:00:00-0100", true, "1402/12/29 - 23:00:00"},
        {tehran, "20240320T090507", true, "1403/01/01 - 09:05:07"}, // basic format
        {tehran, "2024-03-20", true, "1403/01/01 - 00:00:00"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case starts from the original zone.
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(formatIsoAsJalali(QString::fromLatin1(c.iso), c.withSeconds), QString::fromLatin1(c.expected))
            << c.zone << ' ' << c.iso;
    }
}

TEST(FormatIsoAsJalali, UnreadableTextGivesEmptyText)
{
    const ScopedTimeZone zone(tehran);
    // Each text fails in its own way: nothing to read, an impossible month, day, hour or offset,
    // text after a complete value, or digits that are not Latin.
    for (const char* bad : {"", "not a date", "2024-13-01", "2024-02-30T10:00", "2024-03-20T25:00",
                            "2024-03-20T10:00+24:00", "2024-03-20T10:00:00Zjunk", "۲۰۲۴-۰۳-۲۰"}) {
        EXPECT_EQ(formatIsoAsJalali(QString::fromUtf8(bad)), QString()) << bad;
        EXPECT_EQ(formatIsoDateAsJalali(QString::fromUtf8(bad)), QString()) << bad;
        EXPECT_EQ(tryParseDateTime(QString::fromUtf8(bad)), std::nullopt) << bad;
    }
    EXPECT_EQ(formatIsoAsJalali(std::nullopt), QString());
    EXPECT_EQ(formatIsoAsJalaliOrNull(std::nullopt), std::nullopt);
    // The OrNull form gives null only for a missing input; unreadable text still gives an empty
    // string.
    EXPECT_EQ(formatIsoAsJalaliOrNull(QStringLiteral("x")), QString());
}

TEST(FormatIsoDateAsJalali, GivesTheLocalDateOnly)
{
    {
        const ScopedTimeZone zone(tehran);
        EXPECT_EQ(formatIsoDateAsJalali(QStringLiteral("2024-03-19T23:30:00Z")), QStringLiteral("1403/01/01"));
    }
    const ScopedTimeZone zone(utc);
    EXPECT_EQ(formatIsoDateAsJalali(QStringLiteral("2024-03-19T23:30:00Z")), QStringLiteral("1402/12/29"));
    // A date without a time is taken as local, so no zone shifts it.
    EXPECT_EQ(formatIsoDateAsJalali(QStringLiteral("2024-03-20")), QStringLiteral("1403/01/01"));
}

TEST(ParseLocalDateTime, KeepsTheInstantAndTurnsItLocal)
{
    const ScopedTimeZone zone(tehran);
    const std::optional<QDateTime> parsed = parseLocalDateTime(QStringLiteral("2024-03-19T23:30:00.123Z"));
    ASSERT_TRUE(parsed);
    // Checked apart from the instant, because QDateTime compares equal across time specs when the
    // instant is the same.
    EXPECT_EQ(parsed->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(parsed->toMSecsSinceEpoch(),
              QDateTime(QDate(2024, 3, 19), QTime(23, 30, 0, 123), Qt::UTC).toMSecsSinceEpoch());
    EXPECT_EQ(parsed->time(), QTime(3, 0, 0, 123));
    EXPECT_EQ(parseLocalDateTime(std::nullopt), std::nullopt);

    const std::optional<QDateTime> utcParsed = tryParseDateTime(QStringLiteral("2024-03-19T23:30:00Z"));
    ASSERT_TRUE(utcParsed);
    // tryParseDateTime leaves a Z text in UTC; turning it local is a separate step.
    EXPECT_EQ(utcParsed->timeSpec(), Qt::UTC);
    const QDateTime local = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::LocalTime);
    EXPECT_EQ(toLocalDateTime(local), local);
}

TEST(TimeUntil, MeasuresFromTheReferenceToTheTextsInstant)
{
    const ScopedTimeZone zone(tehran);
    // 03:00 in Tehran is 23:30Z the day before, so the first text, 23:31:30Z, lies 90 seconds
    // ahead.
    const QDateTime from(QDate(2024, 3, 20), QTime(3, 0), Qt::LocalTime);
    EXPECT_EQ(timeUntil(QStringLiteral("2024-03-19T23:31:30Z"), from), 90s);
    EXPECT_EQ(timeUntil(QStringLiteral("2024-03-20T02:59:59.500"), from), -500ms); // past: negative
    EXPECT_EQ(timeUntil(std::nullopt, from), 0ms);
    EXPECT_EQ(timeUntil(QStringLiteral("soon"), from), 0ms);

    const QString ninetySecondsAhead = QDateTime::currentDateTimeUtc().addSecs(90).toString(Qt::ISODateWithMs);
    const Duration remaining = timeUntil(ninetySecondsAhead);
    // This form measures from the real clock, which moves on between the two readings, so the
    // result may fall a little short of 90 seconds but not exceed it. The ten seconds of slack
    // allow for a slow machine.
    EXPECT_LE(remaining, 90s);
    EXPECT_GT(remaining, 80s);
}

TEST(DurationBetween, IsAMinusB)
{
    const QDateTime a(QDate(2024, 3, 20), QTime(0, 0, 1, 5), Qt::UTC);
    const QDateTime b(QDate(2024, 3, 20), QTime(0, 0, 0), Qt::UTC);
    EXPECT_EQ(durationBetween(a, b), 1005ms);
    EXPECT_EQ(durationBetween(b, a), -1005ms);
}

} // namespace
} // namespace zendor
