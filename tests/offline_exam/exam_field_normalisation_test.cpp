/*
 * Checks how text typed into the exam's fields is turned into a stored number, using tables of
 * inputs and expected texts. Single fields are clamped into a range, and whole numbers are read
 * from Latin, Persian or Arabic digits. A package's from, to and total are corrected together,
 * because a change in one can move the others. The range cases also pin the list of stores, in
 * order, that each change leads to.
 */
#include "core/base/model/value_operations.h"
#include "core/utils/digits.h"
#include "features/offline_exam/domain/exam_field_normalisation.h"

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::offline_exam;
namespace {

TEST(ExamFieldNormalisationTest, PageAndCourseFieldsByTable)
{
    struct Case {
        QString (*normalise)(const QString&);
        QString typed;
        QString expected;
    };
    // Duration drops a fraction and has a floor of 1, so 2.9 gives 2 and 0.5 gives 1. The other
    // two treat a fraction as unreadable and fall to their minimum: 3.5 gives 0 for the negative
    // point (0 to 10) and 2.5 gives 1 for the coefficient (1 to 7).
    const Case cases[] = {
        {&normaliseDuration, "2.9", "2"},
        {&normaliseDuration, "0", "1"},
        {&normaliseDuration, "abc", "1"},
        {&normaliseDuration, " 45 ", "45"},
        {&normaliseDuration, "0.5", "1"},
        {&normaliseNegativePoint, "15", "10"},
        {&normaliseNegativePoint, "-3", "0"},
        {&normaliseNegativePoint, "", "0"},
        {&normaliseNegativePoint, "3.5", "0"},
        {&normaliseNegativePoint, "4", "4"},
        {&normaliseCoefficient, "9", "7"},
        {&normaliseCoefficient, "0", "1"},
        {&normaliseCoefficient, "", "1"},
        {&normaliseCoefficient, "2.5", "1"},
        {&normaliseCoefficient, "99999999999999999999", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.normalise(c.typed), c.expected) << c.typed.toStdString();
}

TEST(ExamFieldNormalisationTest, RandomCountStaysWithinTheCount)
{
    EXPECT_EQ(normaliseRandomCount("55", 40), "40");
    EXPECT_EQ(normaliseRandomCount("0", 40), "1");
    EXPECT_EQ(normaliseRandomCount("x", 40), "1");
    EXPECT_EQ(normaliseRandomCount("2.5", 40), "1");
    EXPECT_EQ(normaliseRandomCount("12", 40), "12");
    EXPECT_EQ(normaliseRandomCount("۱۲", 40), "12");
    // With no known count there is no upper bound, so 120 stays.
    EXPECT_EQ(normaliseRandomCount("120", std::nullopt), "120");
    // Digits too long for qint64 still count as a large number and are capped at 40; they do not
    // fall to 1 as unreadable text does.
    EXPECT_EQ(normaliseRandomCount("99999999999999999999", 40), "40");
}

TEST(ExamFieldNormalisationTest, WholeNumbersAsTyped)
{
    EXPECT_EQ(readWholeNumber(" -12 "), -12);
    EXPECT_EQ(readWholeNumber("+7"), 7);
    EXPECT_EQ(readWholeNumber("1 2"), std::nullopt);
    EXPECT_EQ(readWholeNumber("۱۲"), 12);
    EXPECT_EQ(readWholeNumber("-١٢"), -12);
    EXPECT_EQ(readWholeNumber(""), std::nullopt);
    // An overflowing number saturates instead of giving nullopt, which lets a caller clamp it to
    // its own upper limit.
    EXPECT_EQ(readWholeNumber("99999999999999999999"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(model::toText(TextFieldType::from), "_TextFieldType.from");
}

TEST(ExamFieldNormalisationTest, PackageRangeFieldsWithCount30)
{
    using T = TextFieldType;
    struct Case {
        const char* name;
        PackageRangeFields fields;
        T changed;
        bool random;
        PackageRangeFields expected;
        // The expected stores in order. A nullopt value is a store without a value, which differs
        // from an empty text.
        std::vector<std::pair<T, std::optional<QString>>> calls;
    };
    // The total follows to - from + 1: a from of 35 is cut to 30, and with to at 30 the total
    // becomes 1. Editing the total resets the range to 1 up to that total. An emptied field stays
    // blank on screen while its default, 1 or 30, is stored.
    const Case cases[] = {
        {"to above the count", {"1", "50", "30"}, T::to, false, {"1", "30", "30"}, {{T::total, "30"}, {T::to, "30"}}},
        {"from above to", {"35", "30", "30"}, T::from, false, {"30", "30", "1"}, {{T::total, "1"}, {T::from, "30"}}},
        {"to below from", {"10", "5", "30"}, T::to, false, {"10", "10", "1"}, {{T::total, "1"}, {T::to, "10"}}},
        {"total in sequential mode",
         {"4", "9", "12"},
         T::total,
         false,
         {"1", "12", "12"},
         {{T::from, "1"}, {T::to, "12"}, {T::total, "12"}}},
        {"total in random mode",
         {"4", "9", "12"},
         T::total,
         true,
         {"1", "12", "12"},
         {{T::from, std::nullopt}, {T::to, "12"}, {T::total, "12"}}},
        {"total too large",
         {"1", "30", "99999999999999999999"},
         T::total,
         true,
         {"1", "30", "30"},
         {{T::from, std::nullopt}, {T::to, "30"}, {T::total, "30"}}},
        {"emptied to", {"1", "", "30"}, T::to, false, {"1", "", "30"}, {{T::to, "30"}}},
        {"emptied from", {"", "30", "30"}, T::from, false, {"", "30", "30"}, {{T::from, "1"}}},
        {"zero from", {"0", "30", "30"}, T::from, false, {"1", "30", "30"}, {{T::total, "30"}, {T::from, "1"}}},
    };
    for (const Case& c : cases) {
        // The typed text is the changed field's own entry in fields, so a case states it only
        // once.
        const QString typed = c.changed == T::from ? c.fields.from : c.changed == T::to ? c.fields.to : c.fields.total;
        const auto update = normalisePackageRangeField(c.fields, c.changed, typed, 30, c.random);
        ASSERT_TRUE(update) << c.name;
        EXPECT_EQ(update->fields.from, c.expected.from) << c.name;
        EXPECT_EQ(update->fields.to, c.expected.to) << c.name;
        EXPECT_EQ(update->fields.total, c.expected.total) << c.name;
        EXPECT_EQ(update->calls, c.calls) << c.name;
    }
    EXPECT_FALSE(normalisePackageRangeField({"1", "5", "5"}, T::to, "5", std::nullopt, false));
}

} // namespace
} // namespace zendor
