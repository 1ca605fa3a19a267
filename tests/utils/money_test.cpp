/*
 * Checks the formatting of prices and the conversion between API amounts, which count thousands,
 * and whole toman. Rounding and the limits of double and qint64 are the main concern: a slightly
 * inexact amount must reach the right whole number, and one that cannot fit must throw and not
 * wrap round.
 */
#include "core/utils/money.h"

#include "core/base/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zendor {
namespace {

// Halves round away from zero, so 1234.5 gives 1,235, and -0.4 gives 0 without a minus sign. 1e19
// is beyond qint64, so the text cannot be made through that type. A missing or non-finite value
// gives empty text.
TEST(FormatPrice, GroupsWholeNumbersWithLatinDigits)
{
    const struct {
        std::optional<double> value;
        const char* expected;
    } cases[] = {
        {1234567, "1,234,567"},
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {-1234.0, "-1,234"},
        {1234.4, "1,234"},
        {1234.5, "1,235"},
        {999999.9999, "1,000,000"},
        {-0.4, "0"},
        {1e19, "10,000,000,000,000,000,000"},
        {-1e19, "-10,000,000,000,000,000,000"},
        {9223372036854775808.0, "9,223,372,036,854,775,808"},
        {std::numeric_limits<double>::infinity(), ""},
        {-std::numeric_limits<double>::infinity(), ""},
        {std::nan(""), ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPrice(c.value), QString::fromUtf8(c.expected)) << c.value.value_or(-1);
}

TEST(TomanFromApiAmount, RoundsThousandsToWholeToman)
{
    const struct {
        double thousands;
        qint64 toman;
    } cases[] = {
        {1000, 1000000},
        {0.1 + 0.2, 300}, // 300.00000000000006 before rounding
        {999.9999999999, 1000000}, // would truncate to 999,999
        {1.15, 1150}, // 1149.9999999999998 before rounding
        {12.5, 12500},
        {0, 0},
        {-2.5, -2500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tomanFromApiAmount(c.thousands), c.toman) << c.thousands;
    EXPECT_EQ(formatPrice(static_cast<double>(tomanFromApiAmount(1.15))), QStringLiteral("1,150"));
}

TEST(TomanFromApiAmount, AnAmountPastWholeTomanIsADecodingFailure)
{
    // The third value marks the edge: 2^63 is one more than the largest qint64.
    const double refused[] = {
        9.3e15, // 9.3e18 toman: llround gave the lowest qint64
        -9.3e15,
        9223372036854775.808, // exactly 2^63 toman
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::nan(""),
    };
    for (const double amount : refused)
        EXPECT_THROW(tomanFromApiAmount(amount), json::KindError) << amount;
    // The largest amounts that fit still convert, with their sign.
    EXPECT_EQ(tomanFromApiAmount(9.2e15), 9200000000000000000LL);
    // 9.2e18 toman is still below the limit of about 9.22e18.
    EXPECT_EQ(tomanFromApiAmount(-9.2e15), -9200000000000000000LL);
}

TEST(ApiAmountFromToman, DividesByAThousand)
{
    EXPECT_DOUBLE_EQ(apiAmountFromToman(50000), 50.0);
    EXPECT_DOUBLE_EQ(apiAmountFromToman(1500), 1.5);
    // 123456 becomes 123.456, which a double holds only approximately; rounding on the way back
    // restores the whole number.
    EXPECT_EQ(tomanFromApiAmount(apiAmountFromToman(123456)), 123456);
}

} // namespace
} // namespace zendor
