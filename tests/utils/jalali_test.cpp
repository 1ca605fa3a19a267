/*
 * Checks gregorianToJalali in three ways: against a table of dates at the edges of months and
 * years, against Qt's own calendar day by day, and once at compile time. The table shows which
 * kind of date broke, while the sweep finds errors nobody thought to list.
 */
#include "core/utils/jalali.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

namespace zendor {
namespace {

struct JalaliCase {
    int gy, gm, gd;
    JalaliDate expected;
};

class GregorianToJalali : public ::testing::TestWithParam<JalaliCase> {};

TEST_P(GregorianToJalali, ConvertsKnownDates)
{
    const JalaliCase& c = GetParam();
    const JalaliDate actual = gregorianToJalali(c.gy, c.gm, c.gd);
    EXPECT_EQ(actual, c.expected) << c.gy << '-' << c.gm << '-' << c.gd << " gave " << actual.year << '/'
                                  << actual.month << '/' << actual.day;
}

// The rows sit on both sides of a change: 21 September 2024 is day 31 of month 6, and the next day
// opens month 7. 1403 is a leap year, so 20 March 2025 is still its day 30 of month 12.
INSTANTIATE_TEST_SUITE_P(Table, GregorianToJalali,
                         ::testing::Values(JalaliCase{2024, 3, 20, {1403, 1, 1}}, // new year
                                           JalaliCase{2024, 3, 19, {1402, 12, 29}}, // last day before it
                                           JalaliCase{2024, 9, 22, {1403, 7, 1}}, // first 30-day month
                                           JalaliCase{2025, 3, 20, {1403, 12, 30}}, // leap Esfand
                                           JalaliCase{2024, 2, 29, {1402, 12, 10}}, // Gregorian leap day
                                           JalaliCase{2000, 1, 1, {1378, 10, 11}},
                                           JalaliCase{2024, 9, 21, {1403, 6, 31}})); // last 31-day day

// Qt's calendar is the arithmetic one too until it departs in 2058.
TEST(GregorianToJalaliProperty, AgreesWithQtsCalendarOnEveryDayFrom1900To2057)
{
    const QCalendar jalali(QCalendar::System::Jalali);
    ASSERT_TRUE(jalali.isValid());
    int mismatches = 0;
    for (QDate day(1900, 1, 1); day <= QDate(2057, 12, 31); day = day.addDays(1)) {
        const QCalendar::YearMonthDay oracle = jalali.partsFromDate(day);
        const JalaliDate ours = gregorianToJalali(day.year(), day.month(), day.day());
        // The counter goes up only when the dates differ, because && stops at the first false
        // part. Only the first five differences are printed, yet all are counted for the check
        // after the loop.
        if (ours != JalaliDate{oracle.year, oracle.month, oracle.day} && ++mismatches <= 5)
            ADD_FAILURE() << day.toString(Qt::ISODate).toStdString() << ": ours " << ours.year << '/' << ours.month
                          << '/' << ours.day << ", Qt " << oracle.year << '/' << oracle.month << '/' << oracle.day;
    }
    EXPECT_EQ(mismatches, 0);
}

// Fails the build if the function gives another date or can no longer be evaluated at compile
// time.
static_assert(gregorianToJalali(2024, 3, 20) == JalaliDate{1403, 1, 1});

} // namespace
} // namespace zendor
