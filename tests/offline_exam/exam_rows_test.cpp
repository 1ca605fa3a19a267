/*
 * Drives the course and package rows of the exam form through their text fields, with a manual
 * clock in place of real time. Tests type a text, advance the clock to the row's delay, often
 * stopping one millisecond short of it first, and then check both the corrected field and what the
 * callbacks stored. The course fixture collects callback values in lists, while the package
 * fixture writes them to a settings map that the row reads back.
 */
#include "core/widget/app_text_field.h"
#include "features/offline_exam/presentation/exam_course_settings_row.h"
#include "features/offline_exam/presentation/exam_package_range_row.h"
#include "tests/test_support/manual_widget_clock.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::offline_exam;
namespace {

using namespace std::chrono_literals;

void type(AppTextField* field, const QString& text)
{
    field->setText(text);
}

class CourseRowTest : public ::testing::Test {
protected:
    // The reference is valid until the next call, which replaces row_. Callbacks can already run
    // while the row is being made, so the lists may hold values before a test types anything.
    ExamCourseSettingsRow& row(ExamCourseRowInputs inputs)
    {
        ExamCourseRowCallbacks callbacks;
        callbacks.coefficientChanged = [this](const QString& t) { coefficients.push_back(t); };
        callbacks.randomCountChanged = [this](const QString& t) { randomCounts.push_back(t); };
        row_ = std::make_unique<ExamCourseSettingsRow>(std::move(inputs), std::move(callbacks), clock);
        return *row_;
    }

    // Declared before row_, so the row is destroyed first and the clock it was given outlives it.
    test::ManualWidgetClock clock;
    std::vector<QString> coefficients;
    std::vector<QString> randomCounts;
    std::unique_ptr<ExamCourseSettingsRow> row_;
};

TEST_F(CourseRowTest, RandomCountKeepsWithinTheCountAfterHalfASecond)
{
    auto& r = row({true, false, QStringLiteral("ریاضی"), 40});
    EXPECT_EQ(r.randomCountField()->options().label, QStringLiteral("تعداد سوال تصادفی (1 تا 40)"));
    EXPECT_EQ(randomCounts, std::vector<QString>{"40"}); // an empty field stands for all
    struct Case {
        QString typed, field, stored;
    };
    // With a count of 40, 55 is cut to 40, while 0 and x become 1. An empty text stays empty in
    // the field, yet 40 is stored for it.
    for (const Case& c : {Case{"55", "40", "40"}, Case{"0", "1", "1"}, Case{"x", "1", "1"}, Case{"", "", "40"}}) {
        randomCounts.clear();
        type(r.randomCountField(), c.typed);
        // The pair of advances pins the delay at 500 ms: nothing is stored at 499, and the next
        // millisecond corrects and stores.
        clock.advance(499ms);
        EXPECT_TRUE(randomCounts.empty()) << c.typed.toStdString();
        clock.advance(1ms);
        EXPECT_EQ(r.randomCountField()->text(), c.field) << c.typed.toStdString();
        EXPECT_EQ(randomCounts, std::vector<QString>{c.stored}) << c.typed.toStdString();
    }
}

TEST_F(CourseRowTest, UnknownCountStoresNoRandomCountAndUntickingEmptiesTheField)
{
    auto& r = row({true, true, QStringLiteral("ریاضی"), std::nullopt});
    // With no count there is no number that could stand for all questions, so making the row
    // stores nothing.
    EXPECT_TRUE(randomCounts.empty());
    EXPECT_EQ(r.randomCountField()->options().label, QStringLiteral("تعداد سوال تصادفی "));
    type(r.randomCountField(), "12");
    clock.advance(500ms);
    EXPECT_EQ(randomCounts, std::vector<QString>{"12"});
    r.setInputs({false, false, QStringLiteral("ریاضی"), 40});
    EXPECT_EQ(r.randomCountField()->text(), "");
    EXPECT_TRUE(r.randomCountField()->isHidden());
    EXPECT_TRUE(r.coefficientField()->isHidden());
}

TEST_F(CourseRowTest, CoefficientBetweenOneAndSevenAfter300ms)
{
    auto& r = row({false, true, QStringLiteral("ریاضی"), 40});
    struct Case {
        QString typed, result;
    };
    // 9 is cut to 7, while 0, an empty text and 2.5 become 1. Unlike the random count, an emptied
    // coefficient is filled in again on screen.
    for (const Case& c : {Case{"9", "7"}, Case{"0", "1"}, Case{"", "1"}, Case{"2.5", "1"}, Case{"4", "4"}}) {
        coefficients.clear();
        type(r.coefficientField(), c.typed);
        clock.advance(299ms);
        EXPECT_TRUE(coefficients.empty());
        clock.advance(1ms);
        EXPECT_EQ(r.coefficientField()->text(), c.result) << c.typed.toStdString();
        EXPECT_EQ(coefficients, std::vector<QString>{c.result}) << c.typed.toStdString();
    }
}

TEST_F(CourseRowTest, EditsInBothFieldsWithinTheDelayAreBothKept)
{
    auto& r = row({true, true, QStringLiteral("ریاضی"), 40});
    // Drops the 40 that was stored while the row was being made, leaving only what the typing
    // below causes.
    randomCounts.clear();
    type(r.coefficientField(), "9");
    type(r.randomCountField(), "50");
    // The coefficient is due after 300 ms and the random count after 500, so this one advance
    // covers both. The edits need separate delays: if the second cancelled the first, the 9 would
    // never be stored as 7.
    clock.advance(500ms);
    EXPECT_EQ(coefficients, std::vector<QString>{"7"});
    EXPECT_EQ(randomCounts, std::vector<QString>{"40"});
}

class PackageRowTest : public ::testing::Test {
protected:
    ExamPackageRangeRow& row(bool ticked, std::optional<qint64> count = 30)
    {
        ExamPackageRowCallbacks callbacks;
        // Makes the callback for one key. An empty text erases the key, nullopt keeps the key
        // without a value, and other text replaces the value. A missing key and a key without a
        // value therefore mean different things, and the tests tell them apart with count().
        const auto store = [this](const QString& key) {
            return [this, key](const std::optional<QString>& value) {
                if (value && value->isEmpty())
                    settings.erase(key);
                else
                    settings[key] = value;
            };
        };
        callbacks.fromChanged = store("from");
        callbacks.toChanged = store("to");
        callbacks.totalChanged = store("total");
        row_ = std::make_unique<ExamPackageRangeRow>(inputs(ticked, count), std::move(callbacks), clock);
        return *row_;
    }
    ExamPackageRowInputs inputs(bool ticked, std::optional<qint64> count = 30)
    {
        // The row gets a way to look up the settings and not a copy, so it sees what its own
        // callbacks have stored since.
        return {ticked, QStringLiteral("بسته یک"), count, [this] { return &settings; }};
    }
    QString text(TextFieldType t) { return row_->field(t)->text(); }

    test::ManualWidgetClock clock;
    // Only the count is there at first; from, to and total are added by the row.
    ExamSettings settings{{"count", "30"}};
    std::unique_ptr<ExamPackageRangeRow> row_;
};

TEST_F(PackageRowTest, SequentialRangeIsNormalisedAfterASecond)
{
    using T = TextFieldType;
    auto& r = row(true);
    // A ticked row with no stored range takes the whole package, 1 to 30, and stores it at once
    // without any delay.
    EXPECT_EQ(settings, (ExamSettings{{"count", "30"}, {"from", "1"}, {"to", "30"}, {"total", "30"}}));

    type(r.field(T::to), "50");
    clock.advance(999ms);
    EXPECT_EQ(text(T::to), "50");
    clock.advance(1ms);
    EXPECT_EQ(text(T::to), "30");
    EXPECT_EQ(text(T::total), "30");

    // 35 is cut to the count of 30, and with to also at 30 the total is 30 - 30 + 1 = 1.
    type(r.field(T::from), "35");
    clock.advance(1s);
    EXPECT_EQ(text(T::from), "30");
    EXPECT_EQ(text(T::total), "1");
    EXPECT_EQ(settings.at("total"), "1");

    // Each edit gets its own second, so the range is 10 to 30 when 5 is typed. A to below from is
    // raised to it, which gives 10 and not 5.
    type(r.field(T::from), "10");
    clock.advance(1s);
    type(r.field(T::to), "5");
    clock.advance(1s);
    EXPECT_EQ(text(T::to), "10");
    EXPECT_EQ(settings.at("to"), "10");
}

TEST_F(PackageRowTest, TotalResetsTheRangeAndRandomModeStoresFromWithoutValue)
{
    using T = TextFieldType;
    auto& r = row(true);
    type(r.field(T::total), "12");
    clock.advance(1s);
    EXPECT_EQ(text(T::from), "1");
    EXPECT_EQ(text(T::to), "12");
    EXPECT_EQ(text(T::total), "12");

    // Switching to random erases from and to at once. A later edit of the total brings the from
    // key back, but without a value.
    r.modeSwitch()->setChecked(true);
    EXPECT_TRUE(r.isRandom());
    EXPECT_EQ(settings.count("from"), 0u);
    EXPECT_EQ(settings.count("to"), 0u);
    type(r.field(T::total), "15"); // a new text: typing the shown one again changes nothing
    clock.advance(1s);
    ASSERT_EQ(settings.count("from"), 1u);
    EXPECT_EQ(settings.at("from"), std::nullopt);
    EXPECT_EQ(settings.at("total"), "15");

    // The sequential range is rebuilt from the total typed in random mode, so 15 gives 1 to 15.
    r.modeSwitch()->setChecked(false);
    EXPECT_EQ(settings.at("from"), "1");
    EXPECT_EQ(settings.at("to"), "15");
}

TEST_F(PackageRowTest, EditsInTwoFieldsWithinTheDelayAreBothKept)
{
    using T = TextFieldType;
    auto& r = row(true);
    // The second edit arrives 400 ms into the first one's delay and must not drop it. From stays
    // 5, 50 is cut to 30, and the total is 30 - 5 + 1 = 26.
    type(r.field(T::from), "5");
    clock.advance(400ms);
    type(r.field(T::to), "50");
    clock.advance(1s);
    EXPECT_EQ(settings.at("from"), "5");
    EXPECT_EQ(settings.at("to"), "30");
    EXPECT_EQ(settings.at("total"), "26");
}

TEST_F(PackageRowTest, ARowMadeAnewReadsTheStoredSettings)
{
    using T = TextFieldType;
    // A stored total with neither from nor to is what makes a new row start in random mode; the
    // from field then shows its default of 1.
    settings = {{"count", "30"}, {"total", "8"}};
    auto& r = row(true);
    EXPECT_TRUE(r.isRandom());
    EXPECT_EQ(text(T::total), "8");
    EXPECT_EQ(text(T::from), "1");

    r.setInputs(inputs(false));
    EXPECT_FALSE(r.isRandom());
    // The row is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() asks whether the field would appear along with the row, which also covers a
    // field hidden through its container.
    EXPECT_TRUE(r.field(T::from)->isHidden() || !r.field(T::from)->isVisibleTo(&r));
}

} // namespace
} // namespace zendor
