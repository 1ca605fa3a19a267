#pragma once

namespace zendor {

struct JalaliDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..31
    friend constexpr bool operator==(const JalaliDate&, const JalaliDate&) = default;
};

// Day-count conversion with 33- and 4-year cycles. Valid for every Gregorian
// date after year 1; it deliberately follows this arithmetic rather than an
// astronomical calendar, so dates far in the future stay stable.
constexpr JalaliDate gregorianToJalali(int gy, int gm, int gd)
{
    constexpr int daysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int gy2 = gm > 2 ? gy + 1 : gy;
    long days =
        355666L + 365L * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd + daysBeforeMonth[gm - 1];
    long jy = -1595 + 33 * (days / 12053);
    days %= 12053;
    jy += 4 * (days / 1461);
    days %= 1461;
    if (days > 365) {
        jy += (days - 1) / 365;
        days = (days - 1) % 365;
    }
    const long jm = days < 186 ? 1 + days / 31 : 7 + (days - 186) / 30;
    const long jd = days < 186 ? 1 + days % 31 : 1 + (days - 186) % 30;
    return {static_cast<int>(jy), static_cast<int>(jm), static_cast<int>(jd)};
}

} // namespace zendor
