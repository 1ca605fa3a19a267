/*
 * Tests the steps that set up a review: major, course, package and method, chosen in that order.
 * Packages are stored through the fixture's source, the controller loads them, and its state is
 * read after each choice or step back. A choice discards those that come after it, so reviewStart
 * yields a value once the chain is complete and nothing before that. Loading is asynchronous:
 * loadSetup is awaited, whereas a reload started by goToStep has to be waited for through the
 * state.
 */
#include "features/question_bank/review/presentation/review_controller.h"
#include "tests/review/review_fixture.h"
#include "tests/test_support/eventually.h"

#include <QTest>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

class ReviewSetupTest : public ReviewFixture {
protected:
    void loadSetup() { awaitTask(setup.loadSetup()); }
    const ReviewState& state() const { return setup.state(); }

    // Chooses the first entry of every step.
    void chooseAll()
    {
        // Needs a finished load with at least one package, since begin() of an empty map must not
        // be dereferenced. The binding holds its own copy of the entry, so it stays valid while
        // the selection changes the state.
        const auto [majorId, majorLabel] = *state().reviewData->majors.begin();
        setup.selectMajor({.id = majorId, .label = majorLabel.value_or("")});
        const auto [courseId, courseTitle] = *setup.coursesOfChosenMajor().begin();
        setup.selectCourse({.id = courseId, .label = courseTitle.value_or("")});
        setup.selectPackage(setup.packagesOfChosenCourse().begin()->first.value());
        // The method is chosen by its displayed label; this one becomes ReviewMethod::random in
        // the result.
        setup.selectMethod(QStringLiteral("تصادفی"));
    }

    ReviewController setup{source_};
};

TEST_F(ReviewSetupTest, ChoosingAllFourGivesTheReviewWithItsTitle)
{
    installPackage(10, reviewQuestions({1}));
    loadSetup();
    EXPECT_EQ(state().status, ReviewStateStatus::loadData);
    chooseAll();
    EXPECT_EQ(state().status, ReviewStateStatus::step);
    // Steps count from zero, so 3 is the last of the four.
    EXPECT_EQ(state().currentStep, 3);
    const ReviewStart start = setup.reviewStart().value();
    EXPECT_EQ(start.title, "درس - بسته 10");
    EXPECT_EQ(start.testPackageId, 10);
    EXPECT_EQ(start.courseId, 2);
    EXPECT_EQ(start.reviewMethod, ReviewMethod::random);
}

TEST_F(ReviewSetupTest, AChoiceClearsTheLaterOnes)
{
    installPackage(10, reviewQuestions({1}));
    loadSetup();
    chooseAll();
    // Choosing the same package again still clears the method: the act of choosing counts, not a
    // changed value.
    setup.selectPackage(10);
    EXPECT_EQ(state().methodRadioGroup, std::nullopt);
    // Likewise the same major clears course and package, and without them there is no review to
    // start.
    setup.selectMajor(*state().majorRadioGroup);
    EXPECT_EQ(state().status, ReviewStateStatus::majorRadio);
    EXPECT_EQ(state().courseRadioGroup, std::nullopt);
    EXPECT_EQ(state().packageRadioGroup, std::nullopt);
    EXPECT_EQ(setup.reviewStart(), std::nullopt);
}

// The four flags tell which choices must still be set after going to the step.
struct StepCase {
    std::string name;
    qint64 step;
    bool major, course, package, method;
};

class GoToStep : public ReviewSetupTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(GoToStep, KeepsTheChoicesOfTheEarlierSteps)
{
    installPackage(10, reviewQuestions({1}));
    loadSetup();
    chooseAll();
    // Going back to step 1 keeps the major and clears the course and what follows. Step 3 is
    // already the current one, so even the method stays.
    setup.goToStep(GetParam().step);
    // Step zero reloads the data, and a quick database may have answered already.
    const bool reloaded = GetParam().step == 0 && state().status == ReviewStateStatus::loadData;
    EXPECT_TRUE(state().status == ReviewStateStatus::step || reloaded) << model::toText(state().status).toStdString();
    EXPECT_EQ(state().currentStep, GetParam().step);
    EXPECT_EQ(state().majorRadioGroup.has_value(), GetParam().major);
    EXPECT_EQ(state().courseRadioGroup.has_value(), GetParam().course);
    EXPECT_EQ(state().packageRadioGroup.has_value(), GetParam().package);
    EXPECT_EQ(state().methodRadioGroup.has_value(), GetParam().method);
}

INSTANTIATE_TEST_SUITE_P(Steps, GoToStep,
                         ::testing::Values(StepCase{"ZeroClearsAll", 0, false, false, false, false},
                                           StepCase{"OneKeepsTheMajor", 1, true, false, false, false},
                                           StepCase{"TwoKeepsTheCourse", 2, true, true, false, false},
                                           StepCase{"ThreeKeepsTheMethod", 3, true, true, true, true}),
                         CaseName{});

TEST_F(ReviewSetupTest, StepZeroReloadsTheData)
{
    loadSetup();
    EXPECT_TRUE(state().reviewData->majors.empty());
    installPackage(10, reviewQuestions({1}));
    // The first load has already left the status at loadData, so the wait below relies on goToStep
    // leaving that status before it returns.
    setup.goToStep(0);
    ASSERT_TRUE(eventually([&] { return state().status == ReviewStateStatus::loadData; }));
    EXPECT_EQ(state().reviewData->majors.size(), 1u);
}

TEST_F(ReviewSetupTest, TwoMajorsWithOneLabelEachStartTheirOwnCourse)
{
    // A→B1→C and A→B2→C both read "A-C".
    awaitTask(source_.saveCategoriesAndPackage(
        packageIn(10, chain({{1, "A"}, {2, "B"}, {3, "C"}, {4, QStringLiteral("درس یک")}}))));
    // Shares category 1 with the first chain but has its own ids for "B" and "C", so the majors
    // differ by id while their labels are equal. The last category, 7, is the course id expected
    // at the end.
    awaitTask(source_.saveCategoriesAndPackage(
        packageIn(11, chain({{1, "A"}, {5, "B"}, {6, "C"}, {7, QStringLiteral("درس دو")}}))));
    loadSetup();
    // A copy, so the iterators into it stay valid while choices change the controller's state.
    const TitlesById majors = state().reviewData->majors;
    ASSERT_EQ(majors.size(), 2u);
    const auto second = std::next(majors.begin());
    EXPECT_EQ(majors.begin()->second, second->second);

    setup.selectMajor({.id = second->first, .label = second->second.value()});
    const auto [courseId, courseTitle] = *setup.coursesOfChosenMajor().begin();
    // Looking up courses by label would mix the two majors; the id leads to the course of package
    // 11.
    EXPECT_EQ(courseTitle, QStringLiteral("درس دو"));
    setup.selectCourse({.id = courseId, .label = courseTitle.value()});
    setup.selectPackage(11);
    setup.selectMethod(QStringLiteral("ترتیبی"));
    EXPECT_EQ(setup.reviewStart()->courseId, 7);
    EXPECT_EQ(setup.reviewStart()->testPackageId, 11);
}

TEST_F(ReviewSetupTest, AFailedLoadKeepsTheData)
{
    installPackage(10, reviewQuestions({1}));
    loadSetup();
    // With the table renamed the next load fails. The awaited call still returns, and the failure
    // shows in the status while the data of the first load remains.
    execute("ALTER TABLE test_category RENAME TO test_category_gone;"); // the packages' keys refuse a drop
    loadSetup();
    EXPECT_EQ(state().status, ReviewStateStatus::failure);
    EXPECT_EQ(state().reviewData->majors.size(), 1u);
}

} // namespace
} // namespace zendor::test
