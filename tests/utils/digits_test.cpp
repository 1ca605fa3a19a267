/*
 * Checks that toLatinDigits rewrites the two digit ranges, Persian and Arabic-Indic, and leaves
 * other text alone, through a table of inputs and the overload for optional text.
 */
#include "core/utils/digits.h"

#include <gtest/gtest.h>

namespace zendor {
namespace {

TEST(ToLatinDigits, ConvertsPersianAndArabicIndicDigitsOnly)
{
    // The neighbours row holds the characters just outside each range, U+06F0 to U+06F9 and U+0660
    // to U+0669, so a bound that is off by one fails there.
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("۱۲۳۴"), QStringLiteral("1234")},
        {QStringLiteral("۰۱۲۳۴۵۶۷۸۹"), QStringLiteral("0123456789")},
        {QStringLiteral("٠١٢٣٤٥٦٧٨٩"), QStringLiteral("0123456789")}, // Arabic-Indic
        {QStringLiteral("۰۹۱۲-٣٤٥ abc"), QStringLiteral("0912-345 abc")}, // mixed with other text
        {QStringLiteral("کد ۵"), QStringLiteral("کد 5")},
        {QStringLiteral("no digits here"), QStringLiteral("no digits here")},
        {QStringLiteral("\u06EF\u06FA\u065F\u066A"), QStringLiteral("\u06EF\u06FA\u065F\u066A")}, // neighbours
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toLatinDigits(c.input), c.expected) << c.input.toStdString();
}

TEST(ToLatinDigits, NoneStaysNone)
{
    EXPECT_EQ(toLatinDigits(std::optional<QString>()), std::nullopt);
    EXPECT_EQ(toLatinDigits(std::optional<QString>(QStringLiteral("۴۲"))), QStringLiteral("42"));
}

} // namespace
} // namespace zendor
